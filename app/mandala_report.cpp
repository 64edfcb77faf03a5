#include "app/mandala_report.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/time.h"
#include "game/front-end/mandala/mandala_controller.h"

namespace app {

MandalaReport::MandalaReport(Sink sink) : _sink(std::move(sink)) {
    Compare(false);
}

void MandalaReport::AfterFrame() {
    Compare(true);
}

void MandalaReport::Compare(bool report) {
    const MandalaController::SavedMandalas& saved = MandalaController::GetSavedMandalas();
    const std::vector<std::string>& names = saved.Keys();
    const std::vector<MandalaInputHistory>& lines = saved.Values();
    const std::size_t count = std::min(names.size(), lines.size());
    // Nothing changed: the common frame, which allocates nothing.
    bool same = count == _seen.size();
    for (std::size_t i = 0; same && i < count; ++i)
        same = names[i] == _seen[i].name && lines[i].creationTimestamp == _seen[i].creationTimestamp;
    if (same) return;

    for (std::size_t i = 0; report && i < count; ++i) {
        const auto known = std::find_if(_seen.begin(), _seen.end(),
                                        [&](const Entry& entry) { return entry.name == names[i]; });
        if (known != _seen.end() && known->creationTimestamp == lines[i].creationTimestamp) continue;
        char prefix[24];
        // The frame just run; the count has moved on past it.
        std::snprintf(prefix, sizeof prefix, "frame %4d  ", engine::Time::frameCount() - 1);
        _sink(prefix + std::string("mandala saved: ") + names[i]);
    }
    _seen.clear();
    for (std::size_t i = 0; i < count; ++i) _seen.push_back({names[i], lines[i].creationTimestamp});
}

}  // namespace app
