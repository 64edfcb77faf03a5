/*
 * Checks a level button on a complete level select screen: a level unlocked while the screen is
 * up, the label text, and the way from two taps to a scene load. Each test builds its own
 * ScrollScene, sets the progress before Open, whose frame runs the controller's start step, and
 * then calls the button's methods directly.
 */
#include "game/front-end/scroll-select/menu_button_neu.h"

#include <gtest/gtest.h>

#include "game/front-end/scroll-select/tests/scroll_scene.h"

namespace {

using scrolltest::ScrollScene;

TEST(MenuButtonNeu, ALevelUnlockedWhileTheScreenIsUpShowsUnplayedWithItsNewVisuals) {
    ScrollScene s;
    s.Progress({"L1"}, {}, "L1", "", "L1");
    s.Open();
    MenuButtonNeu* second = s.buttons[1];
    ASSERT_EQ(second->levelState(), MenuButtonNeu::LevelState::Locked);

    s.progress->unlockedLevels.push_back("L2");
    second->AssignLevelState();
    EXPECT_EQ(second->levelState(), MenuButtonNeu::LevelState::Unplayed);
    EXPECT_TRUE(s.PlayedLive("L2-new"));
    // Comparing the size of the log, not looking for a name, also catches a repeated L2-new or a
    // different bookmark.
    const std::size_t plays = s.live.size();
    second->AssignLevelState();
    EXPECT_EQ(s.live.size(), plays) << "an unchanged state plays nothing";
}

TEST(MenuButtonNeu, TheLevelNameTextIsTheNumberAndTheNameAtSize30) {
    ScrollScene s;
    s.Progress({"L1"}, {}, "L1", "", "L1");
    s.Open();
    s.buttons[2]->DrawLevelNameText();
    s.buttons[2]->DrawLevelNameText();
    EXPECT_EQ(s.buttons[2]->levelNameText[0]->text, "3 : L3") << "a second call does not repeat the name";
    EXPECT_EQ(s.buttons[2]->levelNameText[0]->fontSize, 30);

    s.buttons[3]->sceneList = {};
    s.buttons[3]->DrawLevelNameText();
    EXPECT_EQ(s.buttons[3]->levelNameText[0]->text, "4") << "no level, no name";
}

TEST(MenuButtonNeu, TappedTwiceUnderTheReplayFlagItStartsItsLevel) {
    // The integration tests' road: two taps under the replay flag, no fade to wait for.
    ScrollScene s;
    s.Progress({"L1", "L2"}, {"L1"}, "", "L1", "");
    s.Open();
    GameStart::FASTFORWARD = true;
    s.buttons[1]->OnTap();
    s.buttons[1]->OnTap();
    GameStart::FASTFORWARD = false;
    // 1.125 s is 18 frames of 1/16 s, and they run after the replay flag is cleared.
    s.Seconds(1.125f);
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/L2a.json");
}

}  // namespace
