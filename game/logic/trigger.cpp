/*
 * Carries a firing through in a fixed order: sensors, then the bookmark on the sequencer, then the
 * record in the save service. On and off share PlayBookmark for the last two steps. If a service
 * is not there, only its own step is skipped.
 */
#include "game/logic/trigger.h"

#include "engine/reflect/type_builder.h"
#include "game/flow/boot/game_start.h"
#include "game/logic/bookmark.h"
#include "game/logic/save_service.h"
#include "game/logic/sensor.h"
#include "game/logic/sequencer_service.h"

namespace GameLogic {

Trigger* Trigger::FindTriggerById(std::string_view searchId, std::span<Trigger* const> triggers) {
    // Empty entries are passed over, and with duplicate ids the earliest in the span wins.
    for (Trigger* trigger : triggers)
        if (trigger != nullptr && trigger->Id() == searchId) return trigger;
    return nullptr;
}

void Trigger::TriggerOn() {
    for (const engine::Ref<Sensor>& sensor : sensors)
        if (Sensor* live = sensor.Get()) live->TriggerOn();
    PlayBookmark(OnAction.Get(), TriggerAction::On);
}

void Trigger::TriggerOff() {
    for (const engine::Ref<Sensor>& sensor : sensors)
        if (Sensor* live = sensor.Get()) live->TriggerOff();
    PlayBookmark(OffAction.Get(), TriggerAction::Off);
}

void Trigger::PlayBookmark(Bookmark* bookmark, TriggerAction action) {
    // The sensors have been told before this point, so they hear of a firing even when it has no
    // bookmark.
    if (bookmark == nullptr) return;
    if (const engine::Ref<SequencerService> sequencer = SequencerService::Instance()) {
        // Has to come before the play call, or it would also stop the bookmark just begun.
        if (stopSequencerService) sequencer->Stop();
        sequencer->PlayFromBookmark(bookmark);
    }
    // Published after the bookmark began, so the nodes it started reached the save service first. A
    // replay publishes nothing: it is itself played from the record.
    if (GameStart::FASTFORWARD) return;
    if (const engine::Ref<SaveService> save = SaveService::Instance()) save->PublishTrigger(this, action);
}

void Trigger::RegisterType(engine::TypeBuilder<Trigger>& builder) {
    builder.Field("OnAction", &Trigger::OnAction)
        .Field("OffAction", &Trigger::OffAction)
        .Field("stopSequencerService", &Trigger::stopSequencerService);
}

}  // namespace GameLogic
