#pragma once
// GamerProfileButton: the front end's door to the subscription service's own access button. It asks for
// the button at its start, hides it on request (the game flow does before every scene change), and asks
// for it again one frame after the service's own interface closes while the player has access.

#include "engine/core/routine.h"
#include "tavik-common/core/General/service.h"
#include "tavik-common/plenvo/i_plenvo_event_receiver.h"

namespace QNCommon {

class GamerProfileButton : public Service<GamerProfileButton>,
                           public TavikCommon::PlenvoGames::IPlenvoEventReceiver {
  public:
    /// The registered button service or none, without a log line.
    static engine::Ref<GamerProfileButton> Instance() { return LiveInstance(); }

    /// Whether the start step asks for the button (scene data).
    bool ShowProfileButtonOnStart = true;

    /// Ask the profile handler to show or hide the access button; nothing without a handler, and the
    /// handler acts only for a signed-in player.
    void Show();
    void Hide();
    /// How many show and hide requests this button passed on in its life.
    int shows() const { return _shows; }
    int hides() const { return _hides; }
    bool UserAuthenticated() const { return _userAuthenticated; }

    void Start() override;
    void OnDestroy() override;

    void OnPlenvoUIVisible() override {}
    void OnPlenvoUIHidden() override;
    void OnPlayerAccessChanged(const Plenvo::Games::Player::Access::PlayerAccessEvent& accessEvent) override;

  private:
    engine::Routine ShowNextFrame();

    bool _userAuthenticated = false;
    int _shows = 0;
    int _hides = 0;
};

}  // namespace QNCommon
