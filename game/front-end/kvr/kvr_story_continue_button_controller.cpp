#include "game/front-end/kvr/kvr_story_continue_button_controller.h"

#include "engine/reflect/type_builder.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/front-end/kvr/kvr_story_service.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"

void KVRStoryContinueButtonController::Start() {
    _storyService = KVRStoryService::Instance();
}

void KVRStoryContinueButtonController::OnContinueButton(std::string audioEvent) {
    if (!audioEvent.empty()) AudioEventManager::PostEvent(audioEvent, gameObject());
    if (KVRStoryService* story = _storyService.Get()) story->OnContinuePressed();
    if (onContinueButtonBookmark.empty()) return;
    engine::Ref<GameLogic::SequencerService> sequencer = GameLogic::SequencerService::Instance();
    if (!sequencer) return;
    for (const engine::Ref<GameLogic::Bookmark>& bookmark : onContinueButtonBookmark)
        sequencer->PlayFromBookmark(bookmark.Get());
}

void KVRStoryContinueButtonController::RegisterType(
    engine::TypeBuilder<KVRStoryContinueButtonController>& builder) {
    builder.Field("onContinueButtonBookmark", &KVRStoryContinueButtonController::onContinueButtonBookmark)
        .Method("OnContinueButton", &KVRStoryContinueButtonController::OnContinueButton, {"audioEvent"});
}
