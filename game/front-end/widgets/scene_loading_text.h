#pragma once
// SceneLoadingText: the loading scene's label. It starts opaque and fades out over its fader's time,
// or stays hidden when the scene that ended asked for no loading text.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class TextFader;

class SceneLoadingText : public engine::Behaviour {
  public:
    engine::Ref<TextFader> textFader;

    void Start() override;

    static void RegisterType(engine::TypeBuilder<SceneLoadingText>& builder);
};
