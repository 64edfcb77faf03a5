#pragma once
// SceneList: one level: its scene paths in play order. The asset's name is the level key that
// progress, play time, analytics and achievements record the level under. Only what the sound and
// text services read is declared so far; game flow fills in the rest.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"
#include "game/foundation/sound/ormel_event_link_map.h"

class SceneList : public engine::ScriptableObject {
  public:
    /// Scene paths in play order, compared exactly.
    std::vector<std::string> scenes;
    /// The level's music and ambience links replayed on resume; may be none.
    engine::Ref<OrmelEventLinkMap> eventLinkMap;

    bool HoldsScene(std::string_view path) const;
};
