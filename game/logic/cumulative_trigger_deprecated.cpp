#include "game/logic/cumulative_trigger_deprecated.h"

#include "engine/reflect/type_builder.h"
#include "game/flow/game_start.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"

namespace GameLogic {

namespace {

void Play(Bookmark* bookmark) {
    if (bookmark == nullptr) return;
    if (const engine::Ref<SequencerService> sequencer = SequencerService::Instance())
        sequencer->PlayFromBookmark(bookmark);
}

}  // namespace

void CumulativeTrigger_DEPRECATED::IncrementTrigger() {
    ++_triggerCount;
    if (GameStart::FASTFORWARD) {
        _triggerCount = triggerCountLimit;
        Play(bookmark.Get());
    } else if (_triggerCount == triggerCountLimit) {
        Play(bookmark.Get());
    }
}

void CumulativeTrigger_DEPRECATED::RegisterType(engine::TypeBuilder<CumulativeTrigger_DEPRECATED>& builder) {
    builder.Field("triggerCountLimit", &CumulativeTrigger_DEPRECATED::triggerCountLimit)
        .Field("bookmark", &CumulativeTrigger_DEPRECATED::bookmark)
        .Method("IncrementTrigger", &CumulativeTrigger_DEPRECATED::IncrementTrigger);
}

}  // namespace GameLogic
