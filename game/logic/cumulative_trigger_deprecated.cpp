/*
 * Counts calls and plays a bookmark when the count meets the limit, or on every call while
 * fast-forwarding.
 */
#include "game/logic/cumulative_trigger_deprecated.h"

#include "engine/reflect/type_builder.h"
#include "game/flow/boot/game_start.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"

namespace GameLogic {

void CumulativeTrigger_DEPRECATED::IncrementTrigger() {
    ++_triggerCount;
    if (GameStart::FASTFORWARD) {
        // Leaves the count at the limit, so the next normal call passes it and does not play
        // again.
        _triggerCount = triggerCountLimit;
        SequencerService::PlayOnLiveService(bookmark.Get());
    } else if (_triggerCount == triggerCountLimit) {
        // With a limit of 2, call 1 does nothing, call 2 plays and call 3 makes the count 3, which
        // no longer matches.
        SequencerService::PlayOnLiveService(bookmark.Get());
    }
}

void CumulativeTrigger_DEPRECATED::RegisterType(engine::TypeBuilder<CumulativeTrigger_DEPRECATED>& builder) {
    builder.Field("triggerCountLimit", &CumulativeTrigger_DEPRECATED::triggerCountLimit)
        .Field("bookmark", &CumulativeTrigger_DEPRECATED::bookmark)
        .Method("IncrementTrigger", &CumulativeTrigger_DEPRECATED::IncrementTrigger);
}

}  // namespace GameLogic
