/*
 * Carries service events across threads to the game's handlers. AddPlenvoEvent parses only the
 * envelope and queues it; Tick drains the queue through DispatchEventsToGameApp, which chooses an
 * Emit method by event id, and that method logs and runs its handler list. The inner text of an
 * access change is parsed at dispatch, so its errors show up there and not on arrival.
 */
#include "plenvo-sdk/common/mobile_access_api.h"

#include <exception>

#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games::Player::Access {
namespace {

/// Runs every handler of the list; one that throws is logged and the rest still run.
template <class List, class... Args>
void RaiseGuarded(const List& handlers, const char* event, const Args&... args) {
    // The loop walks one snapshot held for the whole raise, not the live list, so a handler may
    // add or remove handlers while it runs; a newly added one first hears the next event.
    const auto snapshot = handlers.GetSnapshot();
    for (const auto& entry : *snapshot) {
        try {
            entry.item(args...);
        } catch (const std::exception& e) {
            PvLog::Error(std::string("MobileAccessApi: a handler of ") + event + " threw: " + e.what());
        } catch (...) {
            PvLog::Error(std::string("MobileAccessApi: a handler of ") + event + " threw");
        }
    }
}

}  // namespace

HandlerId MobileAccessApi::AddOnPlenvoUIShown(Action handler) {
    return _onPlenvoUIShown.Add(std::move(handler));
}
void MobileAccessApi::RemoveOnPlenvoUIShown(HandlerId id) {
    _onPlenvoUIShown.Remove(id);
}
HandlerId MobileAccessApi::AddOnPlenvoUIHidden(Action handler) {
    return _onPlenvoUIHidden.Add(std::move(handler));
}
void MobileAccessApi::RemoveOnPlenvoUIHidden(HandlerId id) {
    _onPlenvoUIHidden.Remove(id);
}
HandlerId MobileAccessApi::AddOnPlayerAccessChanged(PlayerAccessChangedHandler handler) {
    return _onPlayerAccessChanged.Add(std::move(handler));
}
void MobileAccessApi::RemoveOnPlayerAccessChanged(HandlerId id) {
    _onPlayerAccessChanged.Remove(id);
}

void MobileAccessApi::Tick() {
    DispatchEventsToGameApp();
}

void MobileAccessApi::AddPlenvoEvent(const std::string& pvEvent) {
    std::string why;
    std::optional<EventParser::PlenvoEvent> event = EventParser::ReadEvent(pvEvent, why);
    if (!event) {
        PvLog::Error("MobileAccessApi: a service event was dropped: " + why);
        return;
    }
    // Logged before the push, which moves the event's texts away.
    PvLog::Log("Enqueue plenvoEvent " + event->eventId);
    eventQueue.Push(std::move(*event));
}

void MobileAccessApi::DispatchEventsToGameApp() {
    EventParser::PlenvoEvent event;
    // Runs until the queue is empty, so events that arrive during the loop are raised in the same
    // frame.
    while (eventQueue.TryPop(event)) {
        if (event.eventId == "onPlenvoUiHidden") {
            EmitUIHiddenEvent();
        } else if (event.eventId == "onUserStateChange") {
            std::string why;
            // The message is JSON text carried inside a JSON field, hence the second parse. A
            // change that fails here is logged and the loop goes on to the next event.
            std::optional<PlayerAccessEvent> change = EventParser::EventFromString(event.eventMsg, why);
            if (change) {
                EmitPlayerAccessChanged(*change);
            } else {
                PvLog::Error("MobileAccessApi: an access change was dropped: " + why);
            }
        } else if (event.eventId == "onPlenvoUiVisible") {
            EmitUIVisibleEvent();
        } else {
            PvLog::Error("MobileAccessApi: the event '" + event.eventId +
                         "' is not implemented; it is dropped and the rest wait for the next frame");
            // The unknown event is already popped, so it cannot block the queue again. With
            // hidden, unknown, visible queued, hidden is raised in this frame and visible in the
            // next.
            return;
        }
    }
}

void MobileAccessApi::EmitPlayerAccessChanged(const PlayerAccessEvent& accessEvent) {
    // Logs the kind of change only, without player ids.
    PvLog::Log(std::string("OnPlayerAccessChanged ") + ToString(accessEvent.EventType()));
    RaiseGuarded(_onPlayerAccessChanged, "OnPlayerAccessChanged", accessEvent);
}

void MobileAccessApi::EmitUIVisibleEvent() {
    PvLog::Log("OnPlenvoUIShown");
    RaiseGuarded(_onPlenvoUIShown, "OnPlenvoUIShown");
}

void MobileAccessApi::EmitUIHiddenEvent() {
    PvLog::Log("OnPlenvoUIHidden");
    RaiseGuarded(_onPlenvoUIHidden, "OnPlenvoUIHidden");
}

}  // namespace Plenvo::Games::Player::Access
