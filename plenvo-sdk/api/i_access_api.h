#pragma once
// Player access: asking the service for access (the service may show its own interface meanwhile),
// showing and hiding its access button, and its events. Handlers run on the main thread.

#include "engine/threading/completion_source.h"
#include "plenvo-sdk/api/api_handlers.h"
#include "plenvo-sdk/api/plenvo_result.h"

namespace Plenvo::Games::Player::Access {

class IAccessApi {
  public:
    virtual ~IAccessApi() = default;

    /// The service's interface was shown over the game.
    virtual HandlerId AddOnPlenvoUIShown(Action handler) = 0;
    virtual void RemoveOnPlenvoUIShown(HandlerId id) = 0;
    /// The service's interface was hidden again.
    virtual HandlerId AddOnPlenvoUIHidden(Action handler) = 0;
    virtual void RemoveOnPlenvoUIHidden(HandlerId id) = 0;
    /// Every change of the player with access.
    virtual HandlerId AddOnPlayerAccessChanged(PlayerAccessChangedHandler handler) = 0;
    virtual void RemoveOnPlayerAccessChanged(HandlerId id) = 0;

    virtual void ShowPlenvoAccessButton() = 0;
    virtual void HidePlenvoAccessButton() = 0;
    virtual engine::Task<PlenvoResult<PlayerAccessInfo>> RequestPlayerAccess() = 0;
};

}  // namespace Plenvo::Games::Player::Access
