#pragma once
// PlenvoEventListener: subscribes once per process to the SDK layer's three access events and passes each
// one to every registered receiver, in registration order. Receivers are not owned: one that goes away
// first takes itself off the list. Main thread only.

#include <vector>

#include "plenvo-sdk/api/api_handlers.h"
#include "plenvo-sdk/api/i_access_api.h"
#include "tavik-common/core/General/singleton.h"
#include "tavik-common/plenvo/i_plenvo_event_receiver.h"

namespace TavikCommon::PlenvoGames {

class PlenvoEventListener : public Singleton<PlenvoEventListener> {
  public:
    PlenvoEventListener() = default;

    /// Appends the receiver unless it is listed already; a null receiver is ignored.
    void AddEventReceiver(IPlenvoEventReceiver* receiver);
    void RemoveEventReceiver(IPlenvoEventReceiver* receiver);
    void ClearAllEventReceivers() { _eventReceivers.clear(); }

    /// The first call subscribes to the access API's events; later calls do nothing. Without the SDK
    /// layer (start-up has not installed it) nothing is subscribed and the next call tries again.
    void StartListening();
    /// Takes the three subscriptions off the access API they were made on (when it is still the current
    /// one); the next StartListening subscribes again.
    void StopListening();

    bool Started() const { return _started; }
    const std::vector<IPlenvoEventReceiver*>& Receivers() const { return _eventReceivers; }

    /// Adds the earliest start-up stage's hook that stops the instance listening and clears it (once per
    /// process).
    static void RegisterStartupHook();

  private:
    void OnPlenvoUIVisible();
    void OnPlenvoUIHidden();
    void OnPlayerAccessChanged(const Plenvo::Games::Player::Access::PlayerAccessEvent& accessEvent);
    template <class Call>
    void FanOut(const Call& call);

    std::vector<IPlenvoEventReceiver*> _eventReceivers;
    bool _started = false;
    /// The access API the handlers were added to; handler ids mean nothing to another one.
    Plenvo::Games::Player::Access::IAccessApi* _subscribedApi = nullptr;
    Plenvo::Games::HandlerId _shownHandler = 0;
    Plenvo::Games::HandlerId _hiddenHandler = 0;
    Plenvo::Games::HandlerId _accessHandler = 0;
};

}  // namespace TavikCommon::PlenvoGames
