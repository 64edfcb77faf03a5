/*
 * Binds the level-scripting C++ types to the fixed text names they are registered under.
 * RegisterLogicTypes is the single entry point: it registers the saveable types itself, then runs
 * four file-local helpers, one for each group. Where a second template argument is given it names
 * the base class, and a base that is registered here comes before the types derived from it. That
 * order also crosses the helpers, because the graph group supplies bases for later groups. Three
 * registrations also pass a lambda that lists members; the others give only the type, its base if
 * stated, and its name.
 */
#include "game/logic/register_logic_types.h"

#include "game/foundation/services/registration.h"
#include "game/foundation/services/static_id_behaviour.h"
#include "game/logic/action.h"
#include "game/logic/base_trigger.h"
#include "game/logic/bookmark.h"
#include "game/logic/bookmark_runner.h"
#include "game/logic/boolean_method_condition.h"
#include "game/logic/boolean_method_info.h"
#include "game/logic/call_method.h"
#include "game/logic/character_locator.h"
#include "game/logic/checkpoint_node.h"
#include "game/logic/checkpoint_sequencer.h"
#include "game/logic/cumulative_trigger_deprecated.h"
#include "game/logic/deprecated_save_dragger.h"
#include "game/logic/deprecated_save_rotator.h"
#include "game/logic/end_level_trigger.h"
#include "game/logic/execution_node_landscape.h"
#include "game/logic/execution_node_portrait.h"
#include "game/logic/floor_trigger_visuals.h"
#include "game/logic/game_start_node.h"
#include "game/logic/logic_node.h"
#include "game/logic/method_serializer.h"
#include "game/logic/node.h"
#include "game/logic/noodle.h"
#include "game/logic/parameter_value.h"
#include "game/logic/play_bookmark.h"
#include "game/logic/post_title_in_fast_forward_node.h"
#include "game/logic/post_title_node.h"
#include "game/logic/pride_chunk.h"
#include "game/logic/save.h"
#include "game/logic/save_data.h"
#include "game/logic/save_service.h"
#include "game/logic/save_transform.h"
#include "game/logic/sensor.h"
#include "game/logic/sequencer.h"
#include "game/logic/sequencer_service.h"
#include "game/logic/service_action.h"
#include "game/logic/socket.h"
#include "game/logic/spam_trigger.h"
#include "game/logic/static_action.h"
#include "game/logic/task_node.h"
#include "game/logic/trigger.h"
#include "game/logic/trigger_node.h"
#include "game/logic/tween_action.h"
#include "game/logic/ui_button_trigger.h"
#include "game/logic/world_tap_object.h"

namespace {

/// The graph, its task nodes, the entry nodes and the services that run and record them.
void RegisterLogicGraphTypes() {
    using namespace GameLogic;
    // A nested enum is registered under its owner's name, a plus sign and its own name. The enums
    // come before the components that declare them.
    RegisterEnum<Node::Status>("GameLogic.Node+Status");
    RegisterEnum<Socket::SocketType>("GameLogic.Socket+SocketType");
    // Node opens the chain of bases used below: TaskNode names Node, and Bookmark and the entry
    // nodes name TaskNode. A new node type belongs after the base it names.
    RegisterComponent<Node, StaticIDBehaviour>("GameLogic.Node");
    RegisterComponent<Socket>("GameLogic.Socket");
    RegisterComponent<Noodle>("GameLogic.Noodle");
    // CheckpointSequencer names this type as its base in the checkpoint group, which runs last.
    RegisterComponent<Sequencer, StaticIDBehaviour>("GameLogic.Sequencer");
    RegisterComponent<TaskNode, Node>("GameLogic.TaskNode");
    RegisterComponent<Bookmark, TaskNode>("GameLogic.Bookmark");
    RegisterComponent<PlayBookmark, TaskNode>("GameLogic.PlayBookmark");
    RegisterComponent<GameStartNode, TaskNode>("GameLogic.GameStartNode");
    RegisterComponent<PostTitleNode, TaskNode>("GameLogic.PostTitleNode");
    RegisterComponent<PostTitleInFastForwardNode, TaskNode>("GameLogic.PostTitleInFastForwardNode");
    RegisterComponent<BookmarkRunner>("GameLogic.BookmarkRunner");
    // Records are plain data with no base argument. The condition record follows the info record
    // and its own enum.
    RegisterRecord<BooleanMethodInfo>("GameLogic.BooleanMethodInfo");
    RegisterEnum<BooleanMethodCondition::TrueOrFalse>("GameLogic.BooleanMethodCondition+TrueOrFalse");
    RegisterRecord<BooleanMethodCondition>("GameLogic.BooleanMethodCondition");
    RegisterEnum<LogicNode::LogicalOperation>("GameLogic.LogicNode+LogicalOperation");
    RegisterComponent<LogicNode>("GameLogic.LogicNode");
    RegisterComponent<SequencerService>("GameLogic.SequencerService");
    // No members are listed here because SaveService describes its fields in its own RegisterType,
    // in save_service.cpp.
    RegisterComponent<SaveService>("GameLogic.SaveService");
}

/// Method references by name and their typed arguments, and the deprecated node that calls one.
void RegisterMethodCallTypes() {
    using namespace GameLogic;
    // The two records come before the nodes of this group. The nodes build on TaskNode, so this
    // helper runs after the graph group.
    RegisterRecord<ParameterValue>("GameLogic.ParameterValue");
    RegisterRecord<MethodSerializer>("GameLogic.MethodSerializer");
    // Two separate branches start from TaskNode here: Action is the base of ServiceAction and
    // StaticAction, while CallMethod is the base of TweenAction. Moving a class from one branch to
    // the other means changing its base argument as well as its C++ base.
    RegisterComponent<Action, TaskNode>("GameLogic.Action");
    RegisterComponent<CallMethod, TaskNode>("GameLogic.CallMethod");
    RegisterComponent<TweenAction, CallMethod>("GameLogic.TweenAction");
    RegisterComponent<ServiceAction, Action>("GameLogic.ServiceAction");
    RegisterComponent<StaticAction, Action>("GameLogic.StaticAction");
}

/// The triggers, their sensors and the trigger-side helpers that scene logic calls by name.
void RegisterTriggerTypes() {
    using namespace GameLogic;
    RegisterEnum<BaseTrigger::TriggerAction>("GameLogic.BaseTrigger.TriggerAction");
    RegisterEnum<BaseTrigger::State>("GameLogic.BaseTrigger+State");
    RegisterComponent<Sensor>("GameLogic.Sensor");
    // The trigger branch hangs from StaticIDBehaviour, not from Node, so nothing in this group
    // depends on the graph group. UIButtonTrigger and WorldTapObject are one level deeper, below
    // Trigger.
    RegisterComponent<BaseTrigger, StaticIDBehaviour>("GameLogic.BaseTrigger");
    RegisterComponent<Trigger, BaseTrigger>("GameLogic.Trigger");
    RegisterComponent<SpamTrigger, BaseTrigger>("GameLogic.SpamTrigger");
    RegisterComponent<EndLevelTrigger, BaseTrigger>("GameLogic.EndLevelTrigger");
    // The lambda adds a method to the entry, which makes OnButtonPressed reachable by that text
    // name. Renaming the C++ method leaves the text alone, and the text has to stay the same for
    // anything that refers to it.
    RegisterComponent<UIButtonTrigger, Trigger>("GameLogic.UIButtonTrigger", [](auto& t) {
        t.Method("OnButtonPressed", &UIButtonTrigger::OnButtonPressed);
    });
    RegisterComponent<WorldTapObject, Trigger>("GameLogic.WorldTapObject");
    RegisterComponent<FloorTriggerVisuals>("GameLogic.FloorTriggerVisuals");
    RegisterComponent<CumulativeTrigger_DEPRECATED>("GameLogic.CumulativeTrigger_DEPRECATED");
}

/// The checkpoint graph: its checkpoint and trigger nodes, the character locators, and the orientation
/// gates.
void RegisterCheckpointTypes() {
    using namespace GameLogic;
    RegisterRecord<RotatorStartAngle>("GameLogic.RotatorStartAngle");
    RegisterRecord<DraggerStartDisplacement>("GameLogic.DraggerStartDisplacement");
    RegisterComponent<CharacterLocator>("GameLogic.CharacterLocator");
    // Builds on Bookmark, itself a TaskNode, so its chain is CheckpointNode, Bookmark, TaskNode,
    // Node. The first link is made here and the rest in the graph group.
    RegisterComponent<CheckpointNode, Bookmark>("GameLogic.CheckpointNode");
    RegisterEnum<CheckpointSequencer::State>("GameLogic.CheckpointSequencer+State");
    RegisterComponent<CheckpointSequencer, Sequencer>("GameLogic.CheckpointSequencer");
    RegisterComponent<TriggerNode, TaskNode>("GameLogic.TriggerNode");
    RegisterComponent<ExecutionNodeLandscape, TaskNode>("GameLogic.ExecutionNodeLandscape");
    RegisterComponent<ExecutionNodePortrait, TaskNode>("GameLogic.ExecutionNodePortrait");
}

}  // namespace

// Save comes first because three components below derive from it. The graph helper must stay ahead
// of the method-call and checkpoint helpers if their bases are to be registered before them:
// TaskNode serves both, and Bookmark and Sequencer serve the checkpoint types.
void RegisterLogicTypes() {
    using GameLogic::Save;
    using GameLogic::SaveData;
    // The value names for this enum are kept by hand in the EnumNames table in save.h, so a new
    // load order needs a row there as well as an enumerator.
    RegisterEnum<Save::LoadOrder>("GameLogic.Save+LoadOrder");
    // Save has pure virtual methods and cannot be created on its own; this entry serves the types
    // that name it as their base. SaveToJson writes registered fields, so a Save member takes part
    // in the JSON only if it is listed.
    RegisterComponent<Save, StaticIDBehaviour>("GameLogic.Save",
                                               [](auto& t) { t.Field("loadOrder", &Save::loadOrder); });
    // Field returns something that takes another Field call, so further members can be chained.
    // Both text names match the C++ member names.
    RegisterRecord<SaveData>("GameLogic.SaveData", [](auto& t) {
        t.Field("id", &SaveData::id).Field("objectPath", &SaveData::objectPath);
    });
    RegisterComponent<GameLogic::SaveTransform, Save>("GameLogic.SaveTransform");
    RegisterComponent<GameLogic::DEPRECATED_SaveDragger, Save>("GameLogic.DEPRECATED_SaveDragger");
    RegisterComponent<GameLogic::DEPRECATED_SaveRotator, Save>("GameLogic.DEPRECATED_SaveRotator");
    // This class lives in the global namespace, so its registered name has no "GameLogic." prefix.
    // The using declarations above bring in only Save and SaveData, which is why the other types
    // here are written with their namespace.
    RegisterComponent<PrideChunk>("PrideChunk");
    RegisterLogicGraphTypes();
    RegisterMethodCallTypes();
    RegisterTriggerTypes();
    RegisterCheckpointTypes();
}
