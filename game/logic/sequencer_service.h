#pragma once
// SequencerService: the scene's player of logic graphs. Until graphs run, it keeps the plays and stops
// asked of it in order, so callers and tests can see which entry point played and mark a play as running.

#include <cstddef>
#include <vector>

#include "engine/core/object.h"
#include "tavik-common/core/General/service.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class Bookmark;

class SequencerService : public Service<SequencerService> {
  public:
    struct BookmarkPlay {
        /// None for a stop.
        engine::Ref<Bookmark> bookmark;
        bool running = false;
        /// A Stop() call, kept in order among the plays.
        bool stop = false;
    };

    /// Records the play; a missing bookmark is refused with an error line.
    void PlayFromBookmark(Bookmark* bookmark);
    /// Stops everything: every recorded play is marked finished and the stop itself is recorded.
    void Stop();

    const std::vector<BookmarkPlay>& plays() const { return _plays; }
    /// Marks a recorded play as running or finished; an index out of range is refused with an error line.
    void SetPlayRunning(std::size_t index, bool running);
    bool IsPlaying(const Bookmark* bookmark) const;

    static void RegisterType(engine::TypeBuilder<SequencerService>& builder);

  private:
    std::vector<BookmarkPlay> _plays;
};
