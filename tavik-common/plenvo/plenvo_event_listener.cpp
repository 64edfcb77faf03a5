#include "tavik-common/plenvo/plenvo_event_listener.h"

#include <algorithm>
#include <utility>

#include "engine/core/startup_hooks.h"
#include "plenvo-sdk/api/plenvo_games_sdk.h"
#include "tavik-common/core/Console/d.h"

namespace TavikCommon::PlenvoGames {

using Plenvo::Games::PlenvoGamesSdk;
using Plenvo::Games::Player::Access::PlayerAccessEvent;

void PlenvoEventListener::AddEventReceiver(IPlenvoEventReceiver* receiver) {
    if (receiver == nullptr) return;
    if (std::find(_eventReceivers.begin(), _eventReceivers.end(), receiver) != _eventReceivers.end()) return;
    _eventReceivers.push_back(receiver);
}

void PlenvoEventListener::RemoveEventReceiver(IPlenvoEventReceiver* receiver) {
    std::erase(_eventReceivers, receiver);
}

void PlenvoEventListener::StartListening() {
    if (_started) return;
    Plenvo::Games::IPlenvoGamesSdk* sdk = PlenvoGamesSdk::Instance();
    if (sdk == nullptr || sdk->AccessApi() == nullptr) {
        D::Error("Plenvo",
                 "PlenvoEventListener: the SDK layer is not installed; access events are not heard.");
        return;
    }
    _started = true;
    auto* access = sdk->AccessApi();
    _subscribedApi = access;
    // The singleton outlives the subscriptions: the instance is only cleared at start-up, after the engine
    // reset that drops the SDK layer's API objects with their handlers.
    _shownHandler = access->AddOnPlenvoUIShown([this] { OnPlenvoUIVisible(); });
    _hiddenHandler = access->AddOnPlenvoUIHidden([this] { OnPlenvoUIHidden(); });
    _accessHandler = access->AddOnPlayerAccessChanged(
        [this](const PlayerAccessEvent& accessEvent) { OnPlayerAccessChanged(accessEvent); });
}

void PlenvoEventListener::StopListening() {
    if (!_started) return;
    _started = false;
    Plenvo::Games::Player::Access::IAccessApi* subscribed = std::exchange(_subscribedApi, nullptr);
    Plenvo::Games::IPlenvoGamesSdk* sdk = PlenvoGamesSdk::Instance();
    if (sdk == nullptr || sdk->AccessApi() != subscribed || subscribed == nullptr) return;
    subscribed->RemoveOnPlenvoUIShown(_shownHandler);
    subscribed->RemoveOnPlenvoUIHidden(_hiddenHandler);
    subscribed->RemoveOnPlayerAccessChanged(_accessHandler);
}

template <class Call>
void PlenvoEventListener::FanOut(const Call& call) {
    // A receiver may add or remove receivers while it is told (the profile button leaves on a player
    // switch). Walking the list as it was when the event came, and asking at each turn whether the
    // receiver is still listed, tells everyone listed throughout exactly once: a walk by index over the
    // live list would skip the receiver that followed one that left.
    const std::vector<IPlenvoEventReceiver*> snapshot = _eventReceivers;
    for (IPlenvoEventReceiver* receiver : snapshot) {
        if (receiver == nullptr) continue;
        if (std::find(_eventReceivers.begin(), _eventReceivers.end(), receiver) == _eventReceivers.end())
            continue;
        call(*receiver);
    }
}

void PlenvoEventListener::OnPlenvoUIVisible() {
    FanOut([](IPlenvoEventReceiver& receiver) { receiver.OnPlenvoUIVisible(); });
}

void PlenvoEventListener::OnPlenvoUIHidden() {
    FanOut([](IPlenvoEventReceiver& receiver) { receiver.OnPlenvoUIHidden(); });
}

void PlenvoEventListener::OnPlayerAccessChanged(const PlayerAccessEvent& accessEvent) {
    FanOut([&accessEvent](IPlenvoEventReceiver& receiver) { receiver.OnPlayerAccessChanged(accessEvent); });
}

void PlenvoEventListener::RegisterStartupHook() {
    engine::StartupHooks::Add(engine::StartupStage::SubsystemRegistration, "PlenvoEventListener Clear", [] {
        Instance().StopListening();
        ClearInstance();
    });
}

}  // namespace TavikCommon::PlenvoGames
