#pragma once
// MandalaReport: the saved mandalas as the host's console sees them. After each frame it compares the
// process-wide collection of saved mandalas with what it saw last and writes "mandala saved: NAME"
// for an entry the collection gained, or one that came back with another completion time (a mandala
// drawn again). The game itself reports nothing.

#include <functional>
#include <string>
#include <vector>

namespace app {

class MandalaReport {
  public:
    using Sink = std::function<void(const std::string& line)>;

    /// What the collection holds already is taken as seen.
    explicit MandalaReport(Sink sink);

    /// Call after every frame.
    void AfterFrame();

  private:
    struct Entry {
        std::string name;
        double creationTimestamp = 0.0;
    };

    /// Lines for the entries that differ from what was seen, then takes the collection as seen.
    void Compare(bool report);

    Sink _sink;
    std::vector<Entry> _seen;
};

}  // namespace app
