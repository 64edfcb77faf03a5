/*
 * Checks the sensors each frame and turns the result straight into a play request for one of two
 * bookmarks. The sequencer service ignores a request for a bookmark that is still running.
 */
#include "game/logic/spam_trigger.h"

#include "engine/reflect/type_builder.h"
#include "game/logic/bookmark.h"
#include "game/logic/sensor.h"
#include "game/logic/sequencer_service.h"

namespace GameLogic {

void SpamTrigger::Update() {
    // A disabled trigger plays neither bookmark; disabling it does not count as turning off.
    if (!triggerEnabled) return;
    if (CheckSensorConditions())
        TriggerOn();
    else
        TriggerOff();
}

void SpamTrigger::TriggerOn() {
    for (const engine::Ref<Sensor>& sensor : sensors)
        if (Sensor* live = sensor.Get()) live->TriggerOn();
    // The sensors are told first, and they are told even when no bookmark is set.
    SequencerService::PlayOnLiveService(OnAction.Get());
}

void SpamTrigger::TriggerOff() {
    for (const engine::Ref<Sensor>& sensor : sensors)
        if (Sensor* live = sensor.Get()) live->TriggerOff();
    SequencerService::PlayOnLiveService(OffAction.Get());
}

SpamTrigger* SpamTrigger::FindTriggerById(std::string_view searchId, std::span<SpamTrigger* const> triggers) {
    // Empty entries are skipped, and span order decides between equal ids.
    for (SpamTrigger* trigger : triggers)
        if (trigger != nullptr && trigger->Id() == searchId) return trigger;
    return nullptr;
}

void SpamTrigger::RegisterType(engine::TypeBuilder<SpamTrigger>& builder) {
    builder.Field("OnAction", &SpamTrigger::OnAction)
        .Field("OffAction", &SpamTrigger::OffAction)
        .Field("stopSequencerService", &SpamTrigger::stopSequencerService)
        .Method("DoubleDisabled", &SpamTrigger::DoubleDisabled);
}

}  // namespace GameLogic
