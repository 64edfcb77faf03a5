#pragma once
// FinalUpdateService: the frame's final pass. In its late step, which the execution-order table puts
// after NavService's, it runs the navigation graph's final update and then every registered mover's,
// so mechanisms settle on the graph relinked this frame.

#include <vector>

#include "engine/core/object.h"
#include "tavik-common/core/General/service.h"

class Mover;

class FinalUpdateService : public Service<FinalUpdateService> {
  public:
    FinalUpdateService();

    /// In registration order; destroyed movers are skipped and dropped.
    std::vector<engine::Ref<Mover>> registeredMovers;
    bool active = true;

    /// No duplicate test: a mover registered twice is updated twice.
    void RegisterMover(Mover* mover);
    void EnableFinalUpdateService() { active = true; }
    void DisableFinalUpdateService() { active = false; }

    void LateUpdate() override;
};
