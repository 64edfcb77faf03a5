#include "qn-common/Plenvo/gamer_profile_button.h"

#include "tavik-common/plenvo/plenvo_event_listener.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

namespace QNCommon {

using Plenvo::Games::Player::Access::PlayerAccessEvent;
using Plenvo::Games::Player::Access::PlayerAccessEventType;
using TavikCommon::PlenvoGames::PlenvoEventListener;
using TavikCommon::PlenvoGames::PlenvoProfileHandler;

void GamerProfileButton::Start() {
    // A button made after the player gained access (the front end loads after the launcher) heard no
    // access event: it starts from the handler's standing, or it would never show again after the
    // service's interface closes.
    _userAuthenticated = PlenvoProfileHandler::IsAuthenticated();
    if (ShowProfileButtonOnStart) Show();
    PlenvoEventListener::Instance().AddEventReceiver(this);
}

void GamerProfileButton::OnDestroy() {
    Service<GamerProfileButton>::OnDestroy();
    PlenvoEventListener::Instance().RemoveEventReceiver(this);
}

void GamerProfileButton::Show() {
    ++_shows;
    if (engine::Ref<PlenvoProfileHandler> handler = PlenvoProfileHandler::Instance())
        handler->ShowPlenvoAccessButton(0);
}

void GamerProfileButton::Hide() {
    ++_hides;
    if (engine::Ref<PlenvoProfileHandler> handler = PlenvoProfileHandler::Instance())
        handler->HidePlenvoAccessButton(0);
}

void GamerProfileButton::OnPlenvoUIHidden() {
    if (_userAuthenticated) StartCoroutine(ShowNextFrame());
}

engine::Routine GamerProfileButton::ShowNextFrame() {
    co_yield engine::WaitNextFrame();
    Show();
}

void GamerProfileButton::OnPlayerAccessChanged(const PlayerAccessEvent& accessEvent) {
    _userAuthenticated = accessEvent.EventType() == PlayerAccessEventType::AccessGained;
    // A new player: this button hears nothing more until its scene is loaded again.
    if (accessEvent.EventType() == PlayerAccessEventType::PlayerSwitched)
        PlenvoEventListener::Instance().RemoveEventReceiver(this);
}

}  // namespace QNCommon
