/*
 * A press looks up the sequencer and plays one bookmark from it.
 */
#include "game/front-end/menus/demo_end_controller.h"

#include "engine/reflect/type_builder.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"

void DemoEndController::OnContinueButton() {
    // The lookup happens at the press, not at start, so no sequencer is stored; without one the
    // press does nothing.
    if (engine::Ref<GameLogic::SequencerService> sequencer = GameLogic::SequencerService::Instance())
        sequencer->PlayFromBookmark(bookmark.Get());
}

void DemoEndController::RegisterType(engine::TypeBuilder<DemoEndController>& builder) {
    builder.Field("bookmark", &DemoEndController::bookmark)
        .Method("OnContinueButton", &DemoEndController::OnContinueButton);
}
