/*
 * A press runs in three steps: the sound, then the game flow, then the bookmarks. Start stores the
 * flow service once and later presses use that reference, while the sequencer is looked up again
 * on each press that has bookmarks to play.
 */
#include "game/front-end/menus/continue_button_controller.h"

#include "engine/reflect/type_builder.h"
#include "game/flow/level/game_flow_service.h"
#include "game/foundation/sound/audio_event_manager.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "tavik-common/core/Console/d.h"

void ContinueButtonController::Start() {
    gameFlowService = GameFlowService::Instance();
}

void ContinueButtonController::OnContinueButton(std::string audioEvent) {
    if (!audioEvent.empty()) AudioEventManager::PostEvent(audioEvent, gameObject());
    // A missing flow service costs an error line but does not end the press, so the bookmarks
    // below still play.
    if (GameFlowService* flow = gameFlowService.Get())
        flow->OnContinuePressed();
    else
        D::Error("ContinueButtonController", "No game flow service in the scene to continue.", gameObject());
    // With no bookmarks the sequencer is not looked up at all.
    if (onContinueButtonBookmark.empty()) return;
    engine::Ref<GameLogic::SequencerService> sequencer = GameLogic::SequencerService::Instance();
    if (!sequencer) return;
    for (const engine::Ref<GameLogic::Bookmark>& bookmark : onContinueButtonBookmark)
        sequencer->PlayFromBookmark(bookmark.Get());
}

void ContinueButtonController::RegisterType(engine::TypeBuilder<ContinueButtonController>& builder) {
    builder.Field("gameFlowService", &ContinueButtonController::gameFlowService)
        .Field("onContinueButtonBookmark", &ContinueButtonController::onContinueButtonBookmark)
        .Method("OnContinueButton", &ContinueButtonController::OnContinueButton, {"audioEvent"});
}
