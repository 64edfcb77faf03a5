#include "game/logic/register_logic_types.h"

#include "game/foundation/services/registration.h"
#include "game/foundation/services/static_id_behaviour.h"
#include "game/logic/base_trigger.h"
#include "game/logic/bookmark.h"
#include "game/logic/pride_chunk.h"
#include "game/logic/save.h"
#include "game/logic/save_data.h"
#include "game/logic/sequencer_service.h"
#include "game/logic/task_node.h"
#include "game/logic/trigger.h"

void RegisterLogicTypes() {
    RegisterEnum<Save::LoadOrder>("Save+LoadOrder");
    RegisterComponent<Save, StaticIDBehaviour>("Save",
                                               [](auto& t) { t.Field("loadOrder", &Save::loadOrder); });
    RegisterRecord<SaveData>(
        "SaveData", [](auto& t) { t.Field("id", &SaveData::id).Field("objectPath", &SaveData::objectPath); });
    RegisterComponent<Bookmark>("Bookmark");
    RegisterComponent<SequencerService>("SequencerService");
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
    RegisterEnum<GameLogic::TaskNode::Status>("GameLogic.TaskNode+Status");
    RegisterComponent<GameLogic::TaskNode>("GameLogic.TaskNode");
}
