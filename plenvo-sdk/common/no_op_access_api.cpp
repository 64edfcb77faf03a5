/*
 * Keeps handlers like a real access service, but contacts none: the button calls only log, and a
 * request for access raises the hidden event and answers within the same call.
 */
#include "plenvo-sdk/common/no_op_access_api.h"

#include "plenvo-sdk/common/pv_log.h"
#include "plenvo-sdk/common/worker_answer.h"

namespace Plenvo::Games::Player::Access {

// Each event has its own list, so an id must go back to the Remove method of the event whose Add
// returned it.
HandlerId NoOpAccessApi::AddOnPlenvoUIShown(Action handler) {
    return _onPlenvoUIShown.Add(std::move(handler));
}
void NoOpAccessApi::RemoveOnPlenvoUIShown(HandlerId id) {
    _onPlenvoUIShown.Remove(id);
}
HandlerId NoOpAccessApi::AddOnPlenvoUIHidden(Action handler) {
    return _onPlenvoUIHidden.Add(std::move(handler));
}
void NoOpAccessApi::RemoveOnPlenvoUIHidden(HandlerId id) {
    _onPlenvoUIHidden.Remove(id);
}
HandlerId NoOpAccessApi::AddOnPlayerAccessChanged(PlayerAccessChangedHandler handler) {
    return _onPlayerAccessChanged.Add(std::move(handler));
}
void NoOpAccessApi::RemoveOnPlayerAccessChanged(HandlerId id) {
    _onPlayerAccessChanged.Remove(id);
}

void NoOpAccessApi::ShowPlenvoAccessButton() {
    PvLog::Log("PlenvoSdkImpl NoOpShowPlenvoAccessButton");
}

void NoOpAccessApi::HidePlenvoAccessButton() {
    PvLog::Log("PlenvoSdkImpl NoOpHidePlenvoAccessButton");
}

engine::Task<PlenvoResult<PlayerAccessInfo>> NoOpAccessApi::RequestPlayerAccess() {
    PvLog::Log("PlenvoSdkImpl NoOpShowPlenvoUI");
    _onPlenvoUIHidden.Invoke();
    // The task is already finished when returned, and the hidden event was raised before it was
    // made.
    return Completed(PlenvoResult<PlayerAccessInfo>(PlayerAccessInfo(kPlayerId)));
}

}  // namespace Plenvo::Games::Player::Access
