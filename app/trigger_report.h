#pragma once
// TriggerReport: what the level's triggers did, a line per event, for the host's console: the taps the
// sample switches took or refused, the trigger firings the save service received, the end-level
// triggers' firings and the level ends they ask the flow service for, and the on and off sounds of
// floor switches.

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

class FloorTriggerAudio;
namespace GameLogic {
class EndLevelTrigger;
}
class SampleSwitch;

namespace app {

class TriggerReport {
  public:
    using Sink = std::function<void(const std::string& line)>;

    explicit TriggerReport(Sink sink) : _sink(std::move(sink)) {}

    /// Call after every frame.
    void AfterFrame();
    /// A new scene is active: what was seen belongs to the scene gone (its services count afresh).
    void SceneChanged();

  private:
    void Emit(int frame, const std::string& text);

    Sink _sink;
    std::unordered_map<const SampleSwitch*, std::size_t> _tapsSeen;
    std::size_t _publicationsSeen = 0;
    std::unordered_map<const FloorTriggerAudio*, bool> _soundOn;
    std::unordered_map<const GameLogic::EndLevelTrigger*, bool> _endTriggersFired;
    int _levelEndsSeen = 0;
};

}  // namespace app
