#include "game/logic/nodes/register_nodes_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/nodes/alpha_tween.h"
#include "game/logic/nodes/base_mover_tween.h"
#include "game/logic/nodes/camera_shake_node.h"
#include "game/logic/nodes/camera_size.h"
#include "game/logic/nodes/camera_tween.h"
#include "game/logic/nodes/canvas_group_alpha_tween.h"
#include "game/logic/nodes/move_tween.h"
#include "game/logic/nodes/rect_transform_tween.h"
#include "game/logic/nodes/rotate_tween.h"
#include "game/logic/nodes/scale_tween.h"
#include "game/logic/nodes/screen_fade.h"

namespace {

/// Tweens of transforms, interface rectangles, renderers and canvas groups; the screen fade; the camera.
void RegisterTweenAndCameraNodes() {
    using namespace GameLogic;
    RegisterComponent<BaseMoverTween, TaskNode>("GameLogic.BaseMoverTween");
    RegisterEnum<MoveTween::MoveType>("GameLogic.MoveTween+MoveType");
    RegisterComponent<MoveTween, BaseMoverTween>("GameLogic.MoveTween");
    RegisterEnum<RotateTween::RotateType>("GameLogic.RotateTween+RotateType");
    RegisterComponent<RotateTween, BaseMoverTween>("GameLogic.RotateTween");
    RegisterEnum<ScaleTween::ScaleType>("GameLogic.ScaleTween+ScaleType");
    RegisterComponent<ScaleTween, BaseMoverTween>("GameLogic.ScaleTween");
    RegisterEnum<RectTransformTween::Type>("GameLogic.RectTransformTween+Type");
    RegisterComponent<RectTransformTween, BaseMoverTween>("GameLogic.RectTransformTween");
    RegisterComponent<AlphaTween, TaskNode>("GameLogic.AlphaTween");
    RegisterComponent<CanvasGroupAlphaTween, TaskNode>("GameLogic.CanvasGroupAlphaTween");
    RegisterComponent<ScreenFade, TaskNode>("GameLogic.ScreenFade");
    RegisterComponent<CameraShakeNode, TaskNode>("GameLogic.CameraShakeNode");
    RegisterComponent<CameraSize, TaskNode>("GameLogic.CameraSize");
    RegisterComponent<CameraTween, TaskNode>("GameLogic.CameraTween");
}

}  // namespace

void RegisterNodesTypes() {
    RegisterTweenAndCameraNodes();
}
