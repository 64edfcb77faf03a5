// The menu buttons and the quit screen by orientation: touch screens get the centred mobile menu button,
// pointer screens the pointer's menu button, the quit button and the quit screen.

#include "game/front-end/menus/main_menu_canvas_logic.h"

#include <gtest/gtest.h>

#include "engine/io/application.h"
#include "engine/ui/rect_transform.h"
#include "game/front-end/menus/quit_game_canvas_logic.h"
#include "game/front-end/menus/tests/orientation_switch.h"
#include "testkit/game/front_end_scene.h"

namespace {

// Sets the orientation first, then builds the menu and the quit screen and runs one frame, after
// which each object should have switched itself or its buttons to suit. Portrait stands for touch
// screens and landscape for pointer screens. The second test clicks through the quit screen and
// reads the application's quit request, which is a flag here and does not end the test program.
TEST(MainMenuCanvasLogic, EachOrientationShowsItsButtonsAndThePortraitOneIsCentred) {
    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        frontendtest::FrontEndScene s;
        menutest::UseOrientation(landscape);
        // The button starts off centre in both its anchors and its position, so each of the two
        // has to be corrected.
        engine::RectTransform* mobile = s.ui.Rect("Mobile", {0.9f, 0.1f}, {1.0f, 0.2f}, {0, 0}, {0, 0});
        mobile->SetAnchoredPosition({-30.0f, 12.0f});
        engine::GameObject* pc = s.ui.Box("Pc", 0, 0, 10, 10)->gameObject();
        engine::GameObject* quitButton = s.ui.Box("Quit Button", 0, 0, 10, 10)->gameObject();
        auto* logic = s.world().Spawn<MainMenuCanvasLogic>("Menu");
        logic->menuButton_mobile = engine::Ref<engine::GameObject>(mobile->gameObject());
        logic->menuButton_pc = engine::Ref<engine::GameObject>(pc);
        logic->quitButton = engine::Ref<engine::GameObject>(quitButton);
        auto* quitScreen =
            s.ui.Box("Quit Screen", 0, 0, 200, 100)->gameObject()->AddComponent<QuitGameCanvasLogic>();
        s.world().Step();

        EXPECT_EQ(mobile->gameObject()->activeSelf(), !landscape);
        EXPECT_EQ(pc->activeSelf(), landscape);
        EXPECT_EQ(quitButton->activeSelf(), landscape);
        EXPECT_EQ(quitScreen->gameObject()->activeSelf(), landscape) << "the quit screen removes itself";
        // Only x changes: the anchors go from 0.9 and 1.0 to 0.5, and the offset from -30 to 0,
        // while the heights 0.1, 0.2 and 12 stay. This holds in landscape too, where the button is
        // hidden.
        EXPECT_EQ(mobile->anchorMin(), engine::Vector2(0.5f, 0.1f));
        EXPECT_EQ(mobile->anchorMax(), engine::Vector2(0.5f, 0.2f));
        EXPECT_EQ(mobile->anchoredPosition(), engine::Vector2(0.0f, 12.0f));
    }
}

TEST(QuitGameCanvasLogic, AClickOnQuitAsksTheApplicationToQuit) {
    frontendtest::FrontEndScene s;
    // Landscape is needed because in portrait the quit screen switches itself off, and its button
    // could not be clicked.
    menutest::UseOrientation(true);
    auto* quitScreen =
        s.ui.Box("Quit Screen", 0, 0, 200, 100)->gameObject()->AddComponent<QuitGameCanvasLogic>();
    engine::Button* button = s.BoundButton("Quit", quitScreen, "QuitGame", quitScreen->gameObject());
    s.world().Step();
    // Checked before the click, so that the request seen afterwards can be put down to the button.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    s.Click(button);
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace
