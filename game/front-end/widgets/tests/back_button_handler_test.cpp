// BackButtonHandler: Escape clicks the button once, except while the UI host's blocker canvas is active
// and enabled; in a scene without a UI host it says so and does nothing.

#include "game/front-end/widgets/back_button_handler.h"

#include <gtest/gtest.h>

#include "testkit/game/front_end_scene.h"

namespace {

int ClicksOnEscape(frontendtest::FrontEndScene& s, engine::Button* button) {
    int clicks = 0;
    const int id = button->onClick.AddListener([&] { ++clicks; });
    engine::Input::Device().PressKey(engine::KeyCode::Escape);
    s.world().Step(3);  // held: only the frame it went down counts
    engine::Input::Device().ReleaseKey(engine::KeyCode::Escape);
    s.world().Step();
    button->onClick.RemoveListener(id);
    return clicks;
}

}  // namespace

TEST(BackButtonHandler, EscapeClicksUnlessTheBlockerCanvasIsActiveAndEnabled) {
    frontendtest::FrontEndScene s;
    engine::Button* back = s.BoundButton("Back", nullptr, "");
    back->SetInteractable(false);
    auto* handler = s.world().Spawn<BackButtonHandler>("Back Key");
    handler->buttonToInvoke = back;
    s.world().Step();

    EXPECT_EQ(ClicksOnEscape(s, back), 1) << "even a non-interactable button: the key is a shortcut";
    s.host->DisableInput();
    EXPECT_EQ(ClicksOnEscape(s, back), 0);
    s.blocker->SetEnabled(false);
    EXPECT_EQ(ClicksOnEscape(s, back), 1)
        << "an active blocker object with its canvas disabled blocks nothing";
}

TEST(BackButtonHandler, WithoutAUIHostEscapeLogsOneErrorAndClicksNothing) {
    frontendtest::FrontEndScene s(1.0f / 60.0f, false);
    engine::Button* back = s.BoundButton("Back", nullptr, "");
    s.world().Spawn<BackButtonHandler>("Back Key")->buttonToInvoke = back;
    s.world().Step();
    s.world().log().ExpectError("No UI host in the scene");
    EXPECT_EQ(ClicksOnEscape(s, back), 0);
    EXPECT_EQ(s.world().log().Count(engine::LogLevel::Error, "UI host"), 1);
}
