/*
 * Plays a bookmark through the sequencer on a tap, with readyToPlay as the gate that a tap closes
 * and repeat opens again.
 */
#include "game/mechanisms/drivers/bookmark_touch_driver.h"

#include "engine/reflect/type_builder.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"
#include "tavik-common/core/Console/d.h"

void BookmarkTouchDriver::OnTap(GameTouch& touch) {
    if (readyToPlay) {
        // Instance() logs the missing sequencer itself.
        if (const engine::Ref<GameLogic::SequencerService> sequencer =
                GameLogic::SequencerService::Instance()) {
            if (!bookmarkToPlay)
                D::Error("BookmarkTouchDriver", "Tap: no bookmark given; nothing plays", this);
            else
                sequencer->PlayFromBookmark(bookmarkToPlay.Get());
        }
        // Spent whatever came of the attempt, a missing bookmark included.
        readyToPlay = false;
    }
    // Runs even when the tap played nothing. If repeat is switched on after a single play, the
    // next tap only reopens the gate and the one after it plays.
    if (repeat) readyToPlay = true;
}

void BookmarkTouchDriver::RegisterType(engine::TypeBuilder<BookmarkTouchDriver>& builder) {
    builder.Field("bookmarkToPlay", &BookmarkTouchDriver::bookmarkToPlay)
        .Field("repeat", &BookmarkTouchDriver::repeat)
        .Field("readyToPlay", &BookmarkTouchDriver::readyToPlay)
        .Method("GetDriverName", &BookmarkTouchDriver::GetDriverName);
}
