#pragma once
// AnalyticsEventMap: a level's data asset naming the triggers that end a chunk of the level, and the
// chunk name each one reports.

#include <string>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "game/editions/analytics/analytics_event_entry.h"

namespace engine {
class Scene;
}  // namespace engine

namespace GameLogic {
class BaseTrigger;
}  // namespace GameLogic

class AnalyticsEventMap : public engine::ScriptableObject {
  public:
    /// Looked up in order; the first match wins.
    std::vector<AnalyticsEventEntry> analyticsEvents;

    /// The event name of the first entry whose trigger id, trigger object name and scene path all equal
    /// the trigger's and the scene's exactly; empty when none does.
    std::string GetEventNameForTriggerInScene(const GameLogic::BaseTrigger& trigger,
                                              const engine::Scene& scene) const;
};
