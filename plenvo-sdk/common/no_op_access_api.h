#pragma once
// NoOpAccessApi: player access off Android. Access is granted at once to "NoOpPlayerId"; the service's
// interface is reported hidden before the answer, and no other event is ever raised.

#include "engine/threading/copy_on_write_list.h"
#include "plenvo-sdk/api/i_access_api.h"

namespace Plenvo::Games::Player::Access {

class NoOpAccessApi final : public IAccessApi {
  public:
    static constexpr const char* kPlayerId = "NoOpPlayerId";

    HandlerId AddOnPlenvoUIShown(Action handler) override;
    void RemoveOnPlenvoUIShown(HandlerId id) override;
    HandlerId AddOnPlenvoUIHidden(Action handler) override;
    void RemoveOnPlenvoUIHidden(HandlerId id) override;
    HandlerId AddOnPlayerAccessChanged(PlayerAccessChangedHandler handler) override;
    void RemoveOnPlayerAccessChanged(HandlerId id) override;

    void ShowPlenvoAccessButton() override;
    void HidePlenvoAccessButton() override;
    /// Raises OnPlenvoUIHidden, then answers an already completed success.
    engine::Task<PlenvoResult<PlayerAccessInfo>> RequestPlayerAccess() override;

  private:
    engine::CopyOnWriteList<Action> _onPlenvoUIShown;
    engine::CopyOnWriteList<Action> _onPlenvoUIHidden;
    engine::CopyOnWriteList<PlayerAccessChangedHandler> _onPlayerAccessChanged;
};

}  // namespace Plenvo::Games::Player::Access
