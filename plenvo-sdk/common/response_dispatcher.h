#pragma once
// One response waiting to run on the main thread.

#include "plenvo-sdk/api/api_handlers.h"

namespace Plenvo::Games {

class ResponseDispatcher {
  public:
    explicit ResponseDispatcher(Action action = {}) : _action(std::move(action)) {}
    virtual ~ResponseDispatcher() = default;

    /// Runs the action when there is one.
    virtual void DispatchResponse();

  private:
    Action _action;
};

}  // namespace Plenvo::Games
