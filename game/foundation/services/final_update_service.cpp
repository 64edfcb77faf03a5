/*
 * Collects movers through RegisterMover and, while active, updates them by index after the
 * navigation graph. The size is read again on each turn, so a mover registered during the pass is
 * updated in that same pass.
 */
#include "game/foundation/services/final_update_service.h"

#include "game/foundation/services/foundation_constants.h"
#include "game/mechanisms/mover/mover.h"
#include "game/world/nav/nav_service.h"
#include "tavik-common/core/Console/d.h"

FinalUpdateService::FinalUpdateService() {
    registeredMovers.reserve(kFinalPassMoverCapacity);
}

void FinalUpdateService::RegisterMover(Mover* mover) {
    if (mover == nullptr) {
        D::Error("FinalUpdateService", "RegisterMover was given no mover; nothing is registered.", this);
        return;
    }
    registeredMovers.emplace_back(mover);
}

void FinalUpdateService::LateUpdate() {
    if (!active) return;
    // A scene without navigation still settles its movers.
    if (NavService::IsValid()) NavService::Instance()->FinalUpdate();
    // By index: a mover's final update may register another one.
    for (std::size_t i = 0; i < registeredMovers.size(); ++i)
        if (Mover* mover = registeredMovers[i].Get()) mover->FinalUpdate();
    // Dropped only after the loop, since erasing inside it would shift the next mover into the
    // current index and skip it.
    std::erase_if(registeredMovers, [](const engine::Ref<Mover>& mover) { return !mover; });
}
