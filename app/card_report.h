#pragma once
// CardReport: the level cards and story pages as the player meets them, a line per event for the host's
// console. After each frame it reads the scene's game flow service: when its title or end card starts,
// when the card accepts a continue press (its button starts to fade out) and when it ends; and the
// scene's storyteller: when a page is fully shown (with its text id) and when it takes its continue.
// The game itself reports nothing.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "game/flow/level/end_sequence.h"
#include "game/flow/level/start_sequence.h"

class GameFlowService;

namespace app {

class CardReport {
  public:
    using Sink = std::function<void(const std::string& line)>;

    explicit CardReport(Sink sink) : _sink(std::move(sink)) {}

    /// Call after every frame.
    void AfterFrame();

  private:
    void Emit(int frame, const std::string& text);
    void ReportStoryPage(int frame);

    Sink _sink;
    engine::Ref<GameFlowService> _flow;
    StartSequence::SequenceState _title = StartSequence::SequenceState::Stopped;
    EndSequence::SequenceState _end = EndSequence::SequenceState::Stopped;
    bool _pageWaiting = false;
};

}  // namespace app
