/*
 * Leaves the bookshelf for the scene named in sceneName. OnTap disables input and starts a
 * coroutine, which starts the shelf's fade-out, waits, and then loads the scene.
 */
#include "game/front-end/bookshelf/book_shelf_button.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/flow/level/scene_loader.h"
#include "game/foundation/input/input_service.h"
#include "game/front-end/bookshelf/book_shelf.h"
#include "game/logic/sequencer_service.h"
#include "tavik-common/core/Console/d.h"

void BookShelfButton::OnTap(GameTouch&) {
    if (sceneName.empty()) return;
    // Input goes off before the coroutine starts, so that further taps do not begin a second
    // departure during the wait. Nothing in this class turns it on again. A missing input service
    // does not stop the departure.
    if (const engine::Ref<InputService> input = InputService::Instance()) input->Disable();
    StartCoroutine(FadeThenLeave());
}

// A missing shelf or sequencer costs just the fade-out: the wait and the scene load follow in
// either case.
engine::Routine BookShelfButton::FadeThenLeave() {
    if (BookShelf* shelf = BookShelf::Instance().Get()) {
        // Instance() logs a missing sequencer itself.
        if (const engine::Ref<GameLogic::SequencerService> sequencer =
                GameLogic::SequencerService::Instance())
            sequencer->PlayFromBookmark(shelf->fadeOutBookmark.Get());
    } else {
        D::Error("BookShelf", "Play button outside a bookshelf: no fade-out plays", this);
    }
    // The routine resumes kLeaveDelay (0.9) seconds later, whatever the fade-out's real length, so
    // a longer fade would be cut off by the load.
    co_yield engine::WaitForSeconds(kLeaveDelay);
    SceneLoader::LoadSingleScene(sceneName, true);
}

std::string BookShelfButton::GetDriverName() {
    return gameObject()->name;
}

void BookShelfButton::RegisterType(engine::TypeBuilder<BookShelfButton>& builder) {
    builder.Field("sceneName", &BookShelfButton::sceneName)
        .Method("GetDriverName", &BookShelfButton::GetDriverName);
}
