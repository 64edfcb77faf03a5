#pragma once
// IPlenvoEventReceiver: told, on the main thread, when the service's own interface shows or hides and when
// the player with access changes. PlenvoEventListener fans the SDK layer's access events out to these.

#include "plenvo-sdk/api/player_access_records.h"

namespace TavikCommon::PlenvoGames {

class IPlenvoEventReceiver {
  public:
    virtual ~IPlenvoEventReceiver() = default;
    virtual void OnPlenvoUIVisible() = 0;
    virtual void OnPlenvoUIHidden() = 0;
    virtual void OnPlayerAccessChanged(
        const Plenvo::Games::Player::Access::PlayerAccessEvent& accessEvent) = 0;
};

}  // namespace TavikCommon::PlenvoGames
