#pragma once
// SetPlatformIcon: shows the platform's icon in its image at start; this build runs as the Android
// edition, so the iOS icon stays unused.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Image;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class SetPlatformIcon : public engine::Behaviour {
  public:
    engine::Ref<engine::Sprite> iOS_Icon;
    engine::Ref<engine::Sprite> android_Icon;

    void Start() override;

    static void RegisterType(engine::TypeBuilder<SetPlatformIcon>& builder);

  private:
    engine::Ref<engine::Image> _image;
};
