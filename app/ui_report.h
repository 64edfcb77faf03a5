#pragma once
// UIReport: what the player saw of the screen UI, a line per event, for the host's console. After each
// frame it reads, from the scene, which canvas groups directly under a screen canvas (or under a safe-area
// panel directly under it) are shown (active in the hierarchy with an alpha above 0), and by the same rule
// the panels such a screen holds directly under a safe-area panel of its own; from the save service's
// record of started nodes, which bookmarks of the logic graphs were played: "screen: NAME", "screen
// closed: NAME", "bookmark: NAME", and "bookmark (replay): NAME" for one played under the replay flag (a
// resumed history, a jump to an end state); and each address the game asked the system to open: "opened
// address: URL" (the address as the game handed it over, empty included). The game itself reports nothing.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace GameLogic {
class SaveService;
}  // namespace GameLogic

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace app {

class UIReport {
  public:
    using Sink = std::function<void(const std::string& line)>;

    explicit UIReport(Sink sink) : _sink(std::move(sink)) {}

    /// Call after every frame.
    void AfterFrame();

  private:
    struct Screen {
        engine::Ref<engine::CanvasGroup> group;
        std::string name;
        bool shown = false;
        bool seen = false;
    };

    void ReportBookmarks(int frame);
    void ReportScreens(int frame);
    void ReportScreen(int frame, engine::GameObject* child);
    void ReportOpenedAddresses(int frame);
    void Emit(int frame, const std::string& text);

    Sink _sink;
    std::vector<Screen> _screens;
    std::size_t _publicationsRead = 0;
    std::size_t _addressesRead = 0;
    std::size_t _replayedRead = 0;
    /// The save service whose journals the counts are of.
    engine::Ref<GameLogic::SaveService> _journalOf;
};

}  // namespace app
