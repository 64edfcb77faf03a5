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
    // By index, the count read again at each step: a receiver may add or remove receivers while it is told.
    for (std::size_t i = 0; i < _eventReceivers.size(); ++i)
        if (IPlenvoEventReceiver* receiver = _eventReceivers[i]) call(*receiver);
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
