#pragma once
// SampleIconTarget: gives the camera or raw image on its object a render texture of its own, since scene
// files store no textures. The scrolling level select's icon cameras render their dioramas into these;
// a level button's icon starts with a small blank one, which it trades for an icon camera's when its
// button is shown in that camera. Without a target an icon camera would draw over the screen.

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
