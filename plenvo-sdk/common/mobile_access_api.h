#pragma once
// MobileAccessApi: player access on the devices whose service SDK sends its events as JSON messages on
// its own threads. AddPlenvoEvent reads each message and queues it (any thread); Tick raises the queued
// events on the main thread, once per frame from the platform object's pump, in arrival order:
//   "onPlenvoUiHidden"  -> OnPlenvoUIHidden      "onPlenvoUiVisible" -> OnPlenvoUIShown
//   "onUserStateChange" -> OnPlayerAccessChanged with the parsed change
// A message that does not read is dropped with one line; an event of another id is dropped with one
// line and ends that frame's dispatch (the events behind it wait for the next frame). Nothing leaves
// Tick as an exception: a handler that throws is logged and the others still run.

#include "engine/threading/copy_on_write_list.h"
#include "engine/threading/locked_queue.h"
#include "plenvo-sdk/api/i_access_api.h"
#include "plenvo-sdk/common/event_parser.h"

namespace Plenvo::Games {
class PlatformSdk;
}

namespace Plenvo::Games::Player::Access {

class MobileAccessApi : public IAccessApi {
  public:
    explicit MobileAccessApi(PlatformSdk* sdk) : _sdk(sdk) {}

    HandlerId AddOnPlenvoUIShown(Action handler) override;
    void RemoveOnPlenvoUIShown(HandlerId id) override;
    HandlerId AddOnPlenvoUIHidden(Action handler) override;
    void RemoveOnPlenvoUIHidden(HandlerId id) override;
    HandlerId AddOnPlayerAccessChanged(PlayerAccessChangedHandler handler) override;
    void RemoveOnPlayerAccessChanged(HandlerId id) override;
    void ShowPlenvoAccessButton() override {}
    void HidePlenvoAccessButton() override {}

    /// Main thread, once per frame. Allocates nothing when the queue is empty.
    void Tick();
    /// Any thread (the service's): reads the message and queues it.
    void AddPlenvoEvent(const std::string& pvEvent);
    void DispatchEventsToGameApp();
    void EmitPlayerAccessChanged(const PlayerAccessEvent& accessEvent);
    void EmitUIVisibleEvent();
    void EmitUIHiddenEvent();

    std::size_t QueuedEvents() const { return eventQueue.Size(); }

  protected:
    engine::LockedQueue<EventParser::PlenvoEvent> eventQueue;
    PlatformSdk* _sdk;

  private:
    engine::CopyOnWriteList<Action> _onPlenvoUIShown;
    engine::CopyOnWriteList<Action> _onPlenvoUIHidden;
    engine::CopyOnWriteList<PlayerAccessChangedHandler> _onPlayerAccessChanged;
};

}  // namespace Plenvo::Games::Player::Access
