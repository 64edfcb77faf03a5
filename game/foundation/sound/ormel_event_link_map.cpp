/*
 * Selects the part of a level's link list that comes before a given scene.
 */
#include "game/foundation/sound/ormel_event_link_map.h"

std::vector<engine::Ref<OrmelEventLink>> OrmelEventLinkMap::GetEventLinksUpToScene(
    std::string_view scene) const {
    std::vector<engine::Ref<OrmelEventLink>> links;
    for (const engine::Ref<OrmelEventLink>& link : eventLinks) {
        const OrmelEventLink* live = link.Get();
        if (live == nullptr) continue;
        // Stops at the first match: for links of scenes A, B, A, asking for B gives the first A,
        // and asking for A gives nothing.
        if (live->scene == scene) break;
        links.push_back(link);
    }
    return links;
}
