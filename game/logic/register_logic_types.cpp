#include "game/logic/register_logic_types.h"

#include "game/foundation/services/registration.h"
#include "game/foundation/services/static_id_behaviour.h"
#include "game/logic/base_trigger.h"
#include "game/logic/bookmark.h"
#include "game/logic/bookmark_runner.h"
#include "game/logic/boolean_method_condition.h"
#include "game/logic/boolean_method_info.h"
#include "game/logic/game_start_node.h"
#include "game/logic/logic_node.h"
#include "game/logic/node.h"
#include "game/logic/noodle.h"
#include "game/logic/play_bookmark.h"
#include "game/logic/post_title_in_fast_forward_node.h"
#include "game/logic/post_title_node.h"
#include "game/logic/pride_chunk.h"
#include "game/logic/save.h"
#include "game/logic/save_data.h"
#include "game/logic/save_service.h"
#include "game/logic/sequencer.h"
#include "game/logic/sequencer_service.h"
#include "game/logic/socket.h"
#include "game/logic/task_node.h"
#include "game/logic/trigger.h"
#include "game/logic/world_tap_object.h"

namespace {

/// The graph, its task nodes, the entry nodes and the services that run and record them.
void RegisterLogicGraphTypes() {
    using namespace GameLogic;
    RegisterEnum<Node::Status>("GameLogic.Node+Status");
    RegisterEnum<Socket::SocketType>("GameLogic.Socket+SocketType");
    RegisterComponent<Node, StaticIDBehaviour>("GameLogic.Node");
    RegisterComponent<Socket>("GameLogic.Socket");
    RegisterComponent<Noodle>("GameLogic.Noodle");
    RegisterComponent<Sequencer, StaticIDBehaviour>("GameLogic.Sequencer");
    RegisterComponent<TaskNode, Node>("GameLogic.TaskNode");
    RegisterComponent<Bookmark, TaskNode>("GameLogic.Bookmark");
    RegisterComponent<PlayBookmark, TaskNode>("GameLogic.PlayBookmark");
    RegisterComponent<GameStartNode, TaskNode>("GameLogic.GameStartNode");
    RegisterComponent<PostTitleNode, TaskNode>("GameLogic.PostTitleNode");
    RegisterComponent<PostTitleInFastForwardNode, TaskNode>("GameLogic.PostTitleInFastForwardNode");
    RegisterComponent<BookmarkRunner>("GameLogic.BookmarkRunner");
    RegisterRecord<BooleanMethodInfo>("GameLogic.BooleanMethodInfo");
    RegisterEnum<BooleanMethodCondition::TrueOrFalse>("GameLogic.BooleanMethodCondition+TrueOrFalse");
    RegisterRecord<BooleanMethodCondition>("GameLogic.BooleanMethodCondition");
    RegisterEnum<LogicNode::LogicalOperation>("GameLogic.LogicNode+LogicalOperation");
    RegisterComponent<LogicNode>("GameLogic.LogicNode");
    RegisterComponent<SequencerService>("GameLogic.SequencerService");
    RegisterComponent<SaveService>("GameLogic.SaveService");
}

}  // namespace

void RegisterLogicTypes() {
    RegisterEnum<Save::LoadOrder>("Save+LoadOrder");
    RegisterComponent<Save, StaticIDBehaviour>("Save",
                                               [](auto& t) { t.Field("loadOrder", &Save::loadOrder); });
    RegisterRecord<SaveData>(
        "SaveData", [](auto& t) { t.Field("id", &SaveData::id).Field("objectPath", &SaveData::objectPath); });
    RegisterComponent<PrideChunk>("PrideChunk");
    RegisterEnum<GameLogic::BaseTrigger::TriggerAction>("GameLogic.BaseTrigger.TriggerAction");
    RegisterComponent<GameLogic::BaseTrigger, StaticIDBehaviour>("GameLogic.BaseTrigger", [](auto& t) {
        t.Field("triggerEnabled", &GameLogic::BaseTrigger::triggerEnabled)
            .Method("ForceOnAction", &GameLogic::BaseTrigger::ForceOnAction)
            .Method("ForceOffAction", &GameLogic::BaseTrigger::ForceOffAction)
            .Method("EnableTrigger", &GameLogic::BaseTrigger::EnableTrigger);
    });
    RegisterComponent<GameLogic::Trigger, GameLogic::BaseTrigger>("GameLogic.Trigger", [](auto& t) {
        t.Field("OnAction", &GameLogic::Trigger::OnAction)
            .Field("OffAction", &GameLogic::Trigger::OffAction)
            .Field("stopSequencerService", &GameLogic::Trigger::stopSequencerService);
    });
    RegisterLogicGraphTypes();
    RegisterComponent<GameLogic::WorldTapObject, GameLogic::Trigger>("GameLogic.WorldTapObject");
}
