#pragma once
// SceneList: one level: its scene paths in play order. The asset's name is the level key that
// progress, play time, analytics and achievements record the level under.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"
#include "game/editions/analytics/analytics_event_map.h"
#include "game/foundation/sound/ormel_event_link_map.h"

class SceneList : public engine::ScriptableObject {
  public:
    /// Scene paths in play order, compared exactly.
    std::vector<std::string> scenes;
    /// The level's music and ambience links replayed on resume; may be none.
    engine::Ref<OrmelEventLinkMap> eventLinkMap;
    /// The triggers that end a chunk of the level and report it; may be none.
    engine::Ref<AnalyticsEventMap> analytics;
    /// Authored per level; no code reads it.
    bool skipFirstSceneOnPC = false;

    bool HoldsScene(std::string_view path) const;
};
