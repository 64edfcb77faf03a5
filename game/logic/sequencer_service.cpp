#include "game/logic/sequencer_service.h"

#include "engine/reflect/type_builder.h"
#include "game/logic/bookmark.h"

void SequencerService::PlayFromBookmark(Bookmark* bookmark) {
    if (bookmark == nullptr) {
        D::Error("SequencerService", "PlayFromBookmark: no bookmark given; nothing plays", this);
        return;
    }
    _plays.push_back({engine::Ref<Bookmark>(bookmark), false, false});
}

void SequencerService::Stop() {
    for (BookmarkPlay& play : _plays) play.running = false;
    _plays.push_back({engine::Ref<Bookmark>(), false, true});
}

void SequencerService::SetPlayRunning(std::size_t index, bool running) {
    if (index >= _plays.size()) {
        D::Error("SequencerService", "SetPlayRunning: no recorded play", static_cast<int>(index), this);
        return;
    }
    _plays[index].running = running;
}

bool SequencerService::IsPlaying(const Bookmark* bookmark) const {
    for (const BookmarkPlay& play : _plays)
        if (play.running && play.bookmark.Get() == bookmark) return true;
    return false;
}

void SequencerService::RegisterType(engine::TypeBuilder<SequencerService>& builder) {
    builder.Method("PlayFromBookmark", &SequencerService::PlayFromBookmark, {"bookmark"})
        .Method("Stop", &SequencerService::Stop);
}
