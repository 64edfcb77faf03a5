#pragma once
// Bookmark: a named entry point of the scene's logic graphs. Until the sequencer plays graphs, a play
// is only recorded on the SequencerService, and "finished" is read from that record.

#include <string>

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class Bookmark : public engine::Behaviour {
  public:
    std::string bookmarkName;

    /// True unless a recorded play of this bookmark is marked running (also without a sequencer).
    bool HasFinishedPlaying() const;

    static void RegisterType(engine::TypeBuilder<Bookmark>& builder);
};
