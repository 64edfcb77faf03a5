#pragma once
// SequencerService: the scene's player of logic graphs. Until graphs run, it keeps the plays asked of
// it in order, so callers and tests can see which entry point played and mark a play as running.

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
        engine::Ref<Bookmark> bookmark;
        bool running = false;
    };

    /// Records the play; a missing bookmark is refused with an error line.
    void PlayFromBookmark(Bookmark* bookmark);

    const std::vector<BookmarkPlay>& plays() const { return _plays; }
    /// Marks a recorded play as running or finished; an index out of range is refused with an error line.
    void SetPlayRunning(std::size_t index, bool running);
    bool IsPlaying(const Bookmark* bookmark) const;

    static void RegisterType(engine::TypeBuilder<SequencerService>& builder);

  private:
    std::vector<BookmarkPlay> _plays;
};
