/*
 * Finds out whether a sensor can reach itself through the sensors it lists, and keeps the refusal
 * for good once it does. Check walks the lists once; Enter runs it, then also watches for an ask
 * that returns while the first is still open.
 */
#include "game/logic/sensors/detail/sensor_cycle_guard.h"

#include <algorithm>
#include <vector>

#include "game/logic/sensors/and_sensor.h"
#include "game/logic/sensors/not_sensor.h"
#include "game/logic/sensors/or_sensor.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic::detail {

namespace {

// Other kinds of sensor append nothing, so the walk ends at them; empty entries are skipped.
void AppendListed(const Sensor& sensor, std::vector<const Sensor*>& out) {
    if (const auto* all = dynamic_cast<const AndSensor*>(&sensor)) {
        for (const engine::Ref<Sensor>& listed : all->sensors)
            if (listed) out.push_back(listed.Get());
    } else if (const auto* any = dynamic_cast<const OrSensor*>(&sensor)) {
        for (const engine::Ref<Sensor>& listed : any->sensors)
            if (listed) out.push_back(listed.Get());
    } else if (const auto* negation = dynamic_cast<const NotSensor*>(&sensor)) {
        if (negation->sensor) out.push_back(negation->sensor.Get());
    }
}

}  // namespace

bool ListsItself(const Sensor& sensor) {
    std::vector<const Sensor*> pending;
    std::vector<const Sensor*> seen;
    // Starts from the listed sensors, not the sensor itself, so meeting it later proves a loop.
    AppendListed(sensor, pending);
    while (!pending.empty()) {
        const Sensor* next = pending.back();
        pending.pop_back();
        if (next == &sensor) return true;
        // Ends loops that leave the owner out: if A lists B, and B and C list each other, the
        // second B is skipped and A gets false.
        if (std::find(seen.begin(), seen.end(), next) != seen.end()) continue;
        seen.push_back(next);
        AppendListed(*next, pending);
    }
    return false;
}

void SensorCycleGuard::Check(const Sensor& owner, std::string_view kind) {
    if (_checked) return;
    _checked = true;
    if (ListsItself(owner)) Refuse(owner, kind);
}

bool SensorCycleGuard::Enter(const Sensor& owner, std::string_view kind) {
    Check(owner, kind);
    if (_refused) return false;
    // Still set means Leave has not run yet, so this ask came from inside the owner's own.
    if (_asking) {
        Refuse(owner, kind);
        return false;
    }
    _asking = true;
    return true;
}

void SensorCycleGuard::Refuse(const Sensor& owner, std::string_view kind) {
    if (_refused) return;
    _refused = true;
    D::Error("Logic", kind, "reaches itself through the sensors it lists: it never holds", &owner);
}

}  // namespace GameLogic::detail
