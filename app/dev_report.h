#pragma once
// DevReport: what the development tools showed and changed, a line per event, for the host's console.
// After each frame it reads the scene's developer overlay (opened or closed; the frame after it opens,
// its statistics lines), the debug switches its developer page flips, the tuning its sliders write (once
// a value has settled for a frame, so a drag is one line), and the developer panel (opened, with its
// tabs' keys, or closed). The game itself reports nothing.

#include <functional>
#include <string>
#include <vector>

namespace app {

class DevReport {
  public:
    using Sink = std::function<void(const std::string& line)>;

    explicit DevReport(Sink sink) : _sink(std::move(sink)) {}

    /// Call after every frame.
    void AfterFrame();

  private:
    struct Watched {
        std::string name;
        float reported = 0.0f;  ///< the value last reported (or first seen)
        float last = 0.0f;      ///< the value after the previous frame
        bool seen = false;
    };

    void ReportOverlay(int frame);
    void ReportPanel(int frame);
    void Watch(int frame, Watched& watched, bool present, float value, bool isSwitch);
    void Emit(int frame, const std::string& text);

    Sink _sink;
    bool _overlayOpen = false;
    bool _statsDue = false;
    bool _panelOpen = false;
    std::vector<Watched> _switches;
    std::vector<Watched> _settings;
};

}  // namespace app
