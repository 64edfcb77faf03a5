#pragma once
// SampleIconTarget: gives the camera on its object a render target of its own, since scene files store
// no render textures. The scrolling level select's icon cameras render their dioramas into these, and
// the level buttons' icons show them; without a target an icon camera would draw over the screen.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

namespace engine {
class RenderTexture;
}

class SampleIconTarget : public engine::Behaviour {
  public:
    int width = 256;
    int height = 256;

    void Awake() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeBuilder<SampleIconTarget>& builder);

  private:
    engine::Ref<engine::RenderTexture> _target;
};
