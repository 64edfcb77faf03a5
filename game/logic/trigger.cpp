#include "game/logic/trigger.h"

#include "game/flow/game_start.h"
#include "game/logic/bookmark.h"
#include "game/logic/i_trigger_recorder.h"
#include "game/logic/sequencer_service.h"

namespace GameLogic {

void Trigger::TriggerOn() {
    PlayBookmark(OnAction.Get(), TriggerAction::On);
}

void Trigger::TriggerOff() {
    PlayBookmark(OffAction.Get(), TriggerAction::Off);
}

void Trigger::PlayBookmark(Bookmark* bookmark, TriggerAction action) {
    if (bookmark == nullptr) return;
    const engine::Ref<SequencerService> sequencer = SequencerService::Instance();
    if (SequencerService* live = sequencer.Get(); live != nullptr) {
        if (stopSequencerService) live->Stop();
        live->PlayFromBookmark(bookmark);
    }
    // Recorded after the bookmark began, so the nodes it started reached the recorder first. A replay
    // records nothing: it is itself played from the record.
    if (GameStart::FASTFORWARD) return;
    if (ITriggerRecorder* recorder = ITriggerRecorder::Installed(); recorder != nullptr)
        recorder->PublishTrigger(*this, action);
}

}  // namespace GameLogic
