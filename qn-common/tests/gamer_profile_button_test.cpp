// The profile button over the simulated service: what it asks the access button to do at its start,
// after the service's interface closes, and after the player changes.

#include "qn-common/Plenvo/gamer_profile_button.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tavik-common/plenvo/plenvo_event_listener.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"
#include "tavik-common/plenvo/tests/plenvo_fixture.h"

namespace plenvotest {
namespace {

using QNCommon::GamerProfileButton;
using TavikCommon::PlenvoGames::PlenvoEventListener;
using TavikCommon::PlenvoGames::PlenvoProfileHandler;

class GamerProfileButtonTest : public PlenvoWorld {
  protected:
    /// The launcher's part: the library signed in, the handler holding the player.
    void SignedIn() {
        SpawnLibrary();
        handler = world.Spawn<PlenvoProfileHandler>("Handler");
        world.Step();
        cloud->Authenticate([](ResultCode, const AuthenticationResponseData&) {});
        world.Step(3);
        ASSERT_TRUE(PlenvoProfileHandler::IsAuthenticated());
    }
    GamerProfileButton* SpawnButton() {
        GamerProfileButton* button = world.Spawn<GamerProfileButton>("Button");
        world.Step(2);
        return button;
    }
    int Shows() const { return service->CallCount("showPlenvoAccessButton"); }
    static bool Listed(GamerProfileButton* button) {
        const auto& receivers = PlenvoEventListener::Instance().Receivers();
        return std::find(receivers.begin(), receivers.end(), button) != receivers.end();
    }

    PlenvoProfileHandler* handler = nullptr;
};

TEST_F(GamerProfileButtonTest, WithoutAHandlerShowAndHideDoNothing) {
    service->GrantAccessNow();
    GamerProfileButton* button = SpawnButton();
    button->Show();
    button->Hide();
    world.Step(2);
    EXPECT_EQ(Shows() + service->CallCount("hidePlenvoAccessButton"), 0);
    EXPECT_TRUE(Listed(button));
}

TEST_F(GamerProfileButtonTest, AsksForTheButtonAtItsStartAndAgainAFrameAfterTheInterfaceCloses) {
    SignedIn();
    GamerProfileButton* button = SpawnButton();
    EXPECT_EQ(Shows(), 1);
    EXPECT_TRUE(Listed(button));
    // Made after the player had access, it still shows the button once the interface closes.
    EXPECT_TRUE(button->UserAuthenticated());

    service->SendUiHidden();
    world.Step();  // the event is delivered at a frame start; the show waits one more frame
    const int beforeTheNextFrame = Shows();
    world.Step(2);
    EXPECT_EQ(beforeTheNextFrame, 1);
    EXPECT_EQ(Shows(), 2);

    button->Hide();
    world.Step();
    EXPECT_EQ(service->CallCount("hidePlenvoAccessButton"), 1);
    EXPECT_EQ(button->hides(), 1);
}

TEST_F(GamerProfileButtonTest, NoButtonAfterALossOfAccessAndNoneHeardAfterAPlayerSwitch) {
    SignedIn();
    GamerProfileButton* button = SpawnButton();
    using Plenvo::Games::Player::Access::PlayerAccessEvent;
    using Plenvo::Games::Player::Access::PlayerAccessInfo;
    button->OnPlayerAccessChanged(PlayerAccessEvent(std::nullopt, PlayerAccessInfo("p1")));
    const int shows = Shows();
    button->OnPlenvoUIHidden();
    world.Step(3);
    EXPECT_EQ(Shows(), shows);

    service->SwitchPlayer(kBo);
    world.Step(4);
    EXPECT_FALSE(button->UserAuthenticated());
    EXPECT_FALSE(Listed(button));
    const int afterSwitch = Shows();
    service->SendUiHidden();
    world.Step(3);
    EXPECT_EQ(Shows(), afterSwitch);
}

TEST_F(GamerProfileButtonTest, DestroyedItLeavesTheServiceAndTheListener) {
    GamerProfileButton* button = SpawnButton();
    engine::Object::Destroy(button->gameObject());
    world.Step();
    EXPECT_FALSE(GamerProfileButton::Instance());
    EXPECT_FALSE(Listed(button));
}

}  // namespace
}  // namespace plenvotest
