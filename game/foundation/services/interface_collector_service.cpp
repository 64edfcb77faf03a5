/*
 * Gathers the loaded scenes' behaviours into one weak list on waking, then sorts them into a list
 * per interface. Restoring from stored data takes the other path: it rebuilds from the stored list
 * without a search.
 */
#include "game/foundation/services/interface_collector_service.h"

#include <algorithm>

#include "game/foundation/input/i_hoverable.h"
#include "game/foundation/input/i_touch_driver.h"
#include "tavik-common/core/General/scene_search.h"

void InterfaceCollectorService::Awake() {
    Service::Awake();
    std::vector<engine::Behaviour*> found;
    TavikCommon::FindAllInLoadedScenes(found);
    allSceneBehaviours.insert(allSceneBehaviours.end(), found.begin(), found.end());
    RegisterInterfaces();
}

void InterfaceCollectorService::RegisterInterfaces() {
    // Puts the next index back to 0, so the builds below refill the existing lists in place.
    listTypes.clear();
    BuildAccessorList<ITouchDriver>();
    BuildAccessorList<QNCommon::IHoverable>();
}

void InterfaceCollectorService::OnAfterDeserialize() {
    SetInstance(this);
    RegisterInterfaces();
}

void InterfaceCollectorService::AddUnique(BehaviourList& list, engine::Behaviour* behaviour) {
    const bool present =
        std::any_of(list.begin(), list.end(),
                    [behaviour](const engine::Ref<engine::Behaviour>& r) { return r.Get() == behaviour; });
    if (!present) list.emplace_back(behaviour);
}
