/*
 * Starts another bookmark through the sequencer service and decides when this node counts as
 * finished. OnExecute either settles the node at once or leaves it running, and Tick then polls
 * the target until it reports that it has finished playing.
 */
#include "game/logic/play_bookmark.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/bookmark.h"
#include "game/logic/sequencer.h"
#include "game/logic/sequencer_service.h"

namespace GameLogic {

void PlayBookmark::OnExecute() {
    Bookmark* target = bookmark.Get();
    if (target == nullptr) {
        status = Status::Error;
        return;
    }
    if (const Sequencer* graph = target->sequencer.Get();
        graph != nullptr && !graph->gameObject()->activeInHierarchy()) {
        Finish();
        return;
    }
    if (const engine::Ref<SequencerService> service = SequencerService::Instance())
        service->PlayFromBookmark(target);
    if (!wait) Finish();
}

void PlayBookmark::Tick() {
    // An Error or a finish already set by OnExecute must stand, so the poll acts on a running node
    // only.
    if (status != Status::Running) return;
    const Bookmark* target = bookmark.Get();
    // A target that has become null ends the wait, which could otherwise never complete.
    if (target == nullptr || target->HasFinishedPlaying()) Finish();
}

void PlayBookmark::FastForwardExecute() {
    OnExecute();
    Finish();
}

std::string PlayBookmark::info() const {
    const Bookmark* target = bookmark.Get();
    if (target == nullptr) return "Play Bookmark";
    const Sequencer* graph = target->sequencer.Get();
    return (graph != nullptr ? graph->gameObject()->name : std::string()) + "." + target->name;
}

void PlayBookmark::RegisterType(engine::TypeBuilder<PlayBookmark>& builder) {
    builder.Field("bookmark", &PlayBookmark::bookmark).Field("wait", &PlayBookmark::wait);
}

}  // namespace GameLogic
