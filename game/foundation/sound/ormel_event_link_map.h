#pragma once
// OrmelEventLinkMap: the audio event links of one level, in play order.

#include <string_view>
#include <vector>

#include "engine/assets/scriptable_object.h"
#include "engine/core/object.h"
#include "game/foundation/sound/ormel_event_link.h"

class OrmelEventLinkMap : public engine::ScriptableObject {
  public:
    /// A missing link asset reads as none and is passed over.
    std::vector<engine::Ref<OrmelEventLink>> eventLinks;

    /// The links before the first one whose scene is `scene` (exact comparison), in list order; every
    /// link when none has that scene.
    std::vector<engine::Ref<OrmelEventLink>> GetEventLinksUpToScene(std::string_view scene) const;
};
