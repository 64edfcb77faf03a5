#pragma once
// CanvasGroupAlphaTween: fades a canvas group to destinationAlpha along a curve, in unscaled time, so
// that it runs on while game time is stopped (menus fade in a paused game).

#include <string>

#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "game/logic/nodes/once_per_frame.h"
#include "game/logic/task_node.h"

namespace engine {
class CanvasGroup;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class CanvasGroupAlphaTween : public TaskNode {
  public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Empty: a linear curve from (0, 0) to (1, 1) is made at the start.
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float destinationAlpha = 1.0f;
    /// Unscaled seconds; 0 or less sets destinationAlpha within the start.
    float duration = 1.0f;

    /// No canvas group: a "Sequencer" line and Error.
    void OnExecute() override;
    /// Advances once per frame.
    void Tick() override;
    void FastForwardExecute() override;
    /// "CanvasAlphaTween", then a line break and the group's object name when there is a group.
    std::string info() const override;

    void Init();
    void SetAlpha();

    static void RegisterType(engine::TypeBuilder<CanvasGroupAlphaTween>& builder);

  private:
    bool CheckGroup();

    float _startAlpha = 0.0f;
    float _progress = 0.0f;
    OncePerFrame _frame;
};

}  // namespace GameLogic
