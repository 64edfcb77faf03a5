#pragma once
// TavikServiceInitialiser: waits, on its own persistent object, for the engine's analytics services to
// finish initialising, then runs the callbacks queued with it, in order. A failed initialisation
// completes it all the same.

#include <functional>
#include <vector>

#include "tavik-common/core/General/service.h"

class TavikServiceInitialiser : public Service<TavikServiceInitialiser> {
  public:
    static constexpr const char* kObjectName = "TavikServiceInitialiser";

    /// Runs the callback at once when the services are ready, else queues it.
    void ReturnWhenReady(std::function<void()> callback);
    bool Completed() const { return _completed; }

    void Start() override;

  private:
    void Complete();

    std::vector<std::function<void()>> _readyCallbacks;
    bool _completed = false;
};
