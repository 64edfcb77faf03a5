#include "game/front-end/widgets/story_continue_button_controller.h"

#include "engine/reflect/type_builder.h"
#include "game/flow/level/storyteller_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"

void StoryContinueButtonController::Start() {
    _storytellerService = StorytellerService::Instance();
}

void StoryContinueButtonController::OnContinueButton(std::string audioEvent) {
    if (!audioEvent.empty()) AudioEventManager::PostEvent(audioEvent, gameObject());
    if (StorytellerService* storyteller = _storytellerService.Get()) storyteller->OnContinuePressed();
    if (onContinueButtonBookmark.empty()) return;
    engine::Ref<GameLogic::SequencerService> sequencer = GameLogic::SequencerService::Instance();
    if (!sequencer) return;
    for (const engine::Ref<GameLogic::Bookmark>& bookmark : onContinueButtonBookmark)
        sequencer->PlayFromBookmark(bookmark.Get());
}

void StoryContinueButtonController::RegisterType(
    engine::TypeBuilder<StoryContinueButtonController>& builder) {
    builder.Field("onContinueButtonBookmark", &StoryContinueButtonController::onContinueButtonBookmark)
        .Method("OnContinueButton", &StoryContinueButtonController::OnContinueButton, {"audioEvent"});
}
