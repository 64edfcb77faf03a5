/*
 * Passes the stored bookmark to the sequencer service when RunBookmark is called, and does nothing
 * without a service. Registration lets callers reach RunBookmark by name.
 */
#include "game/logic/bookmark_runner.h"

#include "engine/reflect/type_builder.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer_service.h"

namespace GameLogic {

void BookmarkRunner::RunBookmark() {
    if (const engine::Ref<SequencerService> service = SequencerService::Instance())
        service->PlayFromBookmark(bookmark.Get());
}

void BookmarkRunner::RegisterType(engine::TypeBuilder<BookmarkRunner>& builder) {
    builder.Field("bookmark", &BookmarkRunner::bookmark).Method("RunBookmark", &BookmarkRunner::RunBookmark);
}

}  // namespace GameLogic
