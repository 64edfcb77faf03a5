#include "game/logic/bookmark.h"

#include "engine/reflect/type_builder.h"
#include "game/logic/sequencer_service.h"

bool Bookmark::HasFinishedPlaying() const {
    if (!SequencerService::IsValid()) return true;
    return !SequencerService::Instance()->IsPlaying(this);
}

void Bookmark::RegisterType(engine::TypeBuilder<Bookmark>& builder) {
    builder.Field("bookmarkName", &Bookmark::bookmarkName)
        .Method("HasFinishedPlaying", &Bookmark::HasFinishedPlaying);
}
