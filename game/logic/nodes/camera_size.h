#pragma once
// CameraSize: changes the game camera's orthographic size to targetSize along a curve over `duration`
// seconds of scaled time.

#include <string>

#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "game/logic/nodes/once_per_frame.h"
#include "game/logic/task_node.h"

namespace engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class CameraSize : public TaskNode {
  public:
    float targetSize = 10.0f;
    /// Scaled seconds; 0 or less jumps to targetSize within the start.
    float duration = 1.0f;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    /// No camera: a "Sequencer" line and Error. Each run starts from the camera's current size.
    void OnExecute() override;
    /// Advances once per frame; the frame that reaches `duration` sets the final size and finishes.
    void Tick() override;
    /// The start form, which under the replay flag jumps to targetSize.
    void FastForwardExecute() override { OnExecute(); }
    std::string icon() const override { return "\xEF\x80\xBD"; }  // U+F03D

    static void RegisterType(engine::TypeBuilder<CameraSize>& builder);

  private:
    /// The game camera, found at the first start.
    engine::Ref<engine::Camera> _camera;
    float _runTime = 0.0f;
    float _fromSize = 0.0f;
    OncePerFrame _frame;
};

}  // namespace GameLogic
