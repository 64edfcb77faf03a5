/*
 * Registers the graph's node classes and their enumerations under text names, so that they can be
 * found by reflection. Each component line names the class, its direct parent and its text name;
 * each enum line names the type and its text name. Within a group, a parent comes before the
 * classes derived from it and an enumeration before the node that uses it. A new node kind needs
 * its own line here, plus one for any enumeration it declares for a field.
 */
#include "game/logic/nodes/register_nodes_types.h"

#include "game/foundation/services/registration.h"
#include "game/logic/nodes/alpha_tween.h"
#include "game/logic/nodes/audio_nodes.h"
#include "game/logic/nodes/base_mover_tween.h"
#include "game/logic/nodes/camera_shake_node.h"
#include "game/logic/nodes/camera_size.h"
#include "game/logic/nodes/camera_tween.h"
#include "game/logic/nodes/canvas_group_alpha_tween.h"
#include "game/logic/nodes/character_animation_nodes.h"
#include "game/logic/nodes/character_nodes.h"
#include "game/logic/nodes/clean_player_progress_node.h"
#include "game/logic/nodes/conditional_stop.h"
#include "game/logic/nodes/debug_log.h"
#include "game/logic/nodes/delay.h"
#include "game/logic/nodes/end_scene_node.h"
#include "game/logic/nodes/input_switch_nodes.h"
#include "game/logic/nodes/interface_nodes.h"
#include "game/logic/nodes/key_code_names.h"
#include "game/logic/nodes/key_input_node.h"
#include "game/logic/nodes/mother_and_child_nodes.h"
#include "game/logic/nodes/move_tween.h"
#include "game/logic/nodes/platform_nodes.h"
#include "game/logic/nodes/play_animation.h"
#include "game/logic/nodes/play_particle.h"
#include "game/logic/nodes/rect_transform_tween.h"
#include "game/logic/nodes/rotate_tween.h"
#include "game/logic/nodes/scale_tween.h"
#include "game/logic/nodes/scene_object_nodes.h"
#include "game/logic/nodes/screen_fade.h"
#include "game/logic/nodes/ui_button_node.h"

namespace {

/// Tweens of transforms, interface rectangles, renderers and canvas groups; the screen fade; the camera.
void RegisterTweenAndCameraNodes() {
    using namespace GameLogic;
    // Goes first because the move, rotate, scale and rectangle tweens below name it as their
    // parent. The parent given here has to match the C++ base class.
    RegisterComponent<BaseMoverTween, TaskNode>("GameLogic.BaseMoverTween");
    // A plus sign joins a nested enumeration to its owner, where C++ writes two colons. The text
    // is typed by hand, so renaming the C++ type does not change it.
    RegisterEnum<MoveTween::MoveType>("GameLogic.MoveTween+MoveType");
    RegisterComponent<MoveTween, BaseMoverTween>("GameLogic.MoveTween");
    RegisterEnum<RotateTween::RotateType>("GameLogic.RotateTween+RotateType");
    RegisterComponent<RotateTween, BaseMoverTween>("GameLogic.RotateTween");
    RegisterEnum<ScaleTween::ScaleType>("GameLogic.ScaleTween+ScaleType");
    RegisterComponent<ScaleTween, BaseMoverTween>("GameLogic.ScaleTween");
    // The value names come from the EnumNames specialisation beside the class. This enumeration is
    // stored by name, so renaming Size, Width or Height there would affect stored data.
    RegisterEnum<RectTransformTween::Type>("GameLogic.RectTransformTween+Type");
    // Listed under BaseMoverTween although it does not run through the tween service: it still
    // takes its target, curve and duration from the inherited tween parameters.
    RegisterComponent<RectTransformTween, BaseMoverTween>("GameLogic.RectTransformTween");
    // From here on the parent is TaskNode, even for the two alpha tweens, so code that looks for
    // BaseMoverTween by registered parent will not meet them.
    RegisterComponent<AlphaTween, TaskNode>("GameLogic.AlphaTween");
    RegisterComponent<CanvasGroupAlphaTween, TaskNode>("GameLogic.CanvasGroupAlphaTween");
    RegisterComponent<ScreenFade, TaskNode>("GameLogic.ScreenFade");
    RegisterComponent<CameraShakeNode, TaskNode>("GameLogic.CameraShakeNode");
    RegisterComponent<CameraSize, TaskNode>("GameLogic.CameraSize");
    RegisterComponent<CameraTween, TaskNode>("GameLogic.CameraTween");
}

/// Waiting, branching and ending the scene; input switches; interface, scene-object and platform
/// changes; sounds.
void RegisterFlowAndInterfaceNodes() {
    using namespace GameLogic;
    RegisterEnum<Delay::TimeUnit>("GameLogic.Delay+TimeUnit");
    RegisterComponent<Delay, TaskNode>("GameLogic.Delay");
    RegisterEnum<ConditionalStop::Behaviour>("GameLogic.ConditionalStop+Behaviour");
    RegisterComponent<ConditionalStop, TaskNode>("GameLogic.ConditionalStop");
    // A node kind in its own right and also the parent of LoadSceneNode, hence its place before
    // it.
    RegisterComponent<EndSceneNode, TaskNode>("GameLogic.EndSceneNode");
    RegisterComponent<LoadSceneNode, EndSceneNode>("GameLogic.LoadSceneNode");
    RegisterEnum<DebugLog::LogType>("GameLogic.DebugLog+LogType");
    RegisterComponent<DebugLog, TaskNode>("GameLogic.DebugLog");
    // Parent of the four input and cursor switches that follow; they name it instead of TaskNode.
    RegisterComponent<InputSwitchNode, TaskNode>("GameLogic.InputSwitchNode");
    RegisterComponent<NavInputNode, InputSwitchNode>("GameLogic.NavInputNode");
    RegisterComponent<TouchInputNode, InputSwitchNode>("GameLogic.TouchInputNode");
    RegisterComponent<UIInputNode, InputSwitchNode>("GameLogic.UIInputNode");
    RegisterComponent<ToggleCursorNode, InputSwitchNode>("GameLogic.ToggleCursorNode");
    RegisterComponent<HidePauseMenuNode, TaskNode>("GameLogic.HidePauseMenuNode");
    // Two nodes declare an enumeration called Preset. The owner's name in front keeps the two
    // entries apart, as it does for the Mode of TrailerCapture and of MoveInDepth.
    RegisterEnum<ChangeUIButtonsColor::Preset>("GameLogic.ChangeUIButtonsColor+Preset");
    RegisterComponent<ChangeUIButtonsColor, TaskNode>("GameLogic.ChangeUIButtonsColor");
    RegisterEnum<ChangeNavPingColor::Preset>("GameLogic.ChangeNavPingColor+Preset");
    RegisterComponent<ChangeNavPingColor, TaskNode>("GameLogic.ChangeNavPingColor");
    RegisterEnum<ObjectActivator::Action>("GameLogic.ObjectActivator+Action");
    RegisterComponent<ObjectActivator, TaskNode>("GameLogic.ObjectActivator");
    RegisterComponent<ChangeMaterial, TaskNode>("GameLogic.ChangeMaterial");
    RegisterComponent<SetCanvasGroupInteractable, TaskNode>("GameLogic.SetCanvasGroupInteractable");
    // This class has no fields to store and declares no RegisterType, unlike PostAchievementNode
    // below, yet it is registered in the same way.
    RegisterComponent<SocialSignIn, TaskNode>("GameLogic.SocialSignIn");
    RegisterComponent<CleanPlayerProgressNode, TaskNode>("GameLogic.CleanPlayerProgressNode");
    RegisterComponent<PostAchievementNode, TaskNode>("GameLogic.PostAchievementNode");
    RegisterEnum<TrailerCapture::Mode>("GameLogic.TrailerCapture+Mode");
    RegisterComponent<TrailerCapture, TaskNode>("GameLogic.TrailerCapture");
    RegisterComponent<SetGlobalReverb, TaskNode>("GameLogic.SetGlobalReverb");
    // The three Ormel nodes are siblings under TaskNode; neither of the longer names is registered
    // as a kind of OrmelEvent.
    RegisterComponent<OrmelEvent, TaskNode>("GameLogic.OrmelEvent");
    RegisterComponent<OrmelEventWithGameObject, TaskNode>("GameLogic.OrmelEventWithGameObject");
    RegisterComponent<OrmelEventLinkNode, TaskNode>("GameLogic.OrmelEventLinkNode");
    // Its choices are two plain flags, so no enumeration line goes with it.
    RegisterComponent<PlayParticle, TaskNode>("GameLogic.PlayParticle");
    // The key field's type; the engine registers no enumeration of its own for it.
    RegisterEnum<engine::KeyCode>("engine.KeyCode");
    RegisterComponent<KeyInputNode, TaskNode>("GameLogic.KeyInputNode");
    RegisterComponent<UIButtonNode, TaskNode>("GameLogic.UIButtonNode");
}

/// Stopping, walking, teleporting and animating characters; animator triggers and clips; depth shifts.
void RegisterCharacterNodes() {
    using namespace GameLogic;
    // Every class in this group has TaskNode as its direct parent, so no line here relies on
    // another class of the group.
    RegisterComponent<AICharacterStopNode, TaskNode>("GameLogic.AICharacterStopNode");
    RegisterComponent<CharacterStopNode, TaskNode>("GameLogic.CharacterStopNode");
    RegisterComponent<AutoWalkVeyla, TaskNode>("GameLogic.AutoWalkVeyla");
    RegisterComponent<TeleportIndirection, TaskNode>("GameLogic.TeleportIndirection");
    RegisterComponent<PlayCharacterAnimation, TaskNode>("GameLogic.PlayCharacterAnimation");
    RegisterComponent<AnimationTriggerNode, TaskNode>("GameLogic.AnimationTriggerNode");
    RegisterComponent<KillCharacterAnimation, TaskNode>("GameLogic.KillCharacterAnimation");
    RegisterComponent<SetDefaultAnimationClip, TaskNode>("GameLogic.SetDefaultAnimationClip");
    RegisterEnum<MoveInDepth::Mode>("GameLogic.MoveInDepth+Mode");
    RegisterComponent<MoveInDepth, TaskNode>("GameLogic.MoveInDepth");
    // Used by the timing field of PlayAnimation, which picks between a given speed and one worked
    // out from a duration.
    RegisterEnum<PlayAnimation::Timings>("GameLogic.PlayAnimation+Timings");
    RegisterComponent<PlayAnimation, TaskNode>("GameLogic.PlayAnimation");
    RegisterComponent<MotherEnableHatMode, TaskNode>("GameLogic.MotherEnableHatMode");
    RegisterComponent<SwitchChildFollowMechanism, TaskNode>("GameLogic.SwitchChildFollowMechanism");
    RegisterComponent<ControlChild, TaskNode>("GameLogic.ControlChild");
}

}  // namespace

// The one entry point, since the helpers are local to this source file. No group names a parent
// registered by another group; apart from TaskNode, which is not registered here, each brings its
// own base classes.
void RegisterNodesTypes() {
    RegisterTweenAndCameraNodes();
    RegisterFlowAndInterfaceNodes();
    RegisterCharacterNodes();
}
