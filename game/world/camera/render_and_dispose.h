#pragma once
// RenderAndDispose: lets the camera on its object render a fixed number of frames, then switches a
// camera off and destroys a list of scene objects: a one-shot render set-up that clears itself away.

#include <cstdint>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

class RenderAndDispose : public engine::Behaviour {
  public:
    /// Switched off at the end. When it is the camera on this object no further renders come;
    /// otherwise the disposal repeats after every later render, harmlessly.
    engine::Ref<engine::Camera> disposeCamera;
    /// Destroyed at the end, in order; entries already gone are skipped.
    std::vector<engine::Ref<engine::GameObject>> disposeObjects;
    /// Renders that happen first: the disposal follows render liveFrames + 1.
    std::int32_t liveFrames = 2;

    /// After each render of the camera on this object.
    void OnPostRender();
    std::int32_t frameCount() const { return _frameCount; }

    void OnEnable() override;
    void OnDisable() override;

    static void RegisterType(engine::TypeBuilder<RenderAndDispose>& builder);

  private:
    std::int32_t _frameCount = 0;
    engine::Ref<engine::Camera> _renderedCamera;
    int _afterRenderId = 0;
};
