// EndSequence: the end card's timeline on frames of 1/64 s, what its start unlocks and hides, the fades
// of the menu button and the quit dialogue, the bookmark played on continue, the end of the scene once
// faded out, and a scene without an end group.

#include "game/flow/level/end_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/reflect/json_record.h"
#include "game/flow/level/tests/card_scene.h"

namespace {

using cardtest::CardScene;
using State = EndSequence::SequenceState;
using Names = std::vector<std::string>;

/// A card scene whose end is observable: the active scene is the level map's ending, so ending it loads
/// the splash directly, which first releases unused assets (counted) within the call.
struct EndScene : CardScene {
    // The title card is turned off so that only the end card moves. The parts must keep the pause
    // menu, because menuImage is null without it.
    explicit EndScene(cardtest::Parts parts = {}) : CardScene(parts, false) {
        engine::SceneManager::SetSceneSource({[](const std::string&) { return true; },
                                              [](engine::Scene&, const std::string&) { return true; }});
        auto* map = engine::Object::Create<LevelMap>();
        engine::SceneManager::GetActiveScene()->path = "s/Ending.json";
        map->endingScene = "s/Ending.json";
        map->splashScreen = "s/Splash.json";
        flow->levelMap = engine::Ref<LevelMap>(map);
        // The end card fades this button out; with no title card to fade it in first, it is set to
        // full alpha here.
        menuImage->canvasRenderer()->SetAlpha(1.0f);
    }
    // The scene source is set through a static call and outlives the fixture, so it is reset for
    // the tests that follow.
    ~EndScene() { engine::SceneManager::SetSceneSource({}); }
    bool SceneEnded() const { return engine::SceneManager::unloadUnusedAssetsCount() > 0; }
    Names Sounds() const {
        Names out;
        // Keeps the posts that begin with ui_continue and cuts each at its '@'; without one, find
        // gives npos and the whole text stays.
        for (const std::string& post : Posts())
            if (post.rfind("ui_continue", 0) == 0) out.push_back(post.substr(0, post.find('@')));
        return out;
    }
};

TEST(EndSequence, TheEndCardsTimelineFromItsStartToTheEndOfTheScene) {
    EndScene s;
    s.flow->endSequence.postButtonPressBookmark = s.Bookmark("after-continue");
    // Starting at frame 10 rather than 0 shows that the timeline counts from Start and not from
    // the scene's first frame.
    const int m = 10;
    s.Frame(m);
    // UI input is locked first, so the check after Start proves that Start opened it.
    s.host->DisableInput();
    s.flow->endSequence.Start();  // as EndLevel does during frame m
    EXPECT_TRUE(s.host->UITouchEnabled()) << "UI input returns at once";
    EXPECT_FALSE(s.input->GetInputState()) << "world input stays locked";
    EXPECT_FALSE(CardScene::Active(s.end));
    EXPECT_FALSE(CardScene::Active(s.endButton));
    EXPECT_FALSE(s.menuButton->interactable());
    EXPECT_FALSE(s.quitDialog->interactable());
    EXPECT_FALSE(CardScene::Active(s.pausePanel));
    EXPECT_TRUE(CardScene::Active(s.overlay));

    // 16 frames are 0.25 s, half of the 0.5 s fade.
    s.Frame(m + 16);
    EXPECT_FLOAT_EQ(s.MenuRendererAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(s.quitDialog->alpha(), 0.5f);
    // A fade of 0.5 s fills 32 frames, so the state leaves in the 33rd. The later marks add up the
    // same way: 17 frames for 0.25 s give 50, 65 for 1 s give 115, then 17 and 33 give 132 and
    // 165.
    EXPECT_EQ(s.FrameLeaving(State::MenuFadeOut), m + 33);
    EXPECT_FALSE(CardScene::Active(s.menuImage));
    EXPECT_FALSE(CardScene::Active(s.quitPanel));
    EXPECT_EQ(s.FrameLeaving(State::WaitToTitleFadeIn), m + 50);
    EXPECT_TRUE(CardScene::Active(s.end));
    EXPECT_EQ(s.FrameLeaving(State::TitleFadeIn), m + 115);
    EXPECT_TRUE(s.Sounds().empty());
    EXPECT_EQ(s.FrameLeaving(State::WaitToButtonFadeIn), m + 132);
    EXPECT_TRUE(CardScene::Active(s.endButton));
    EXPECT_EQ(s.Sounds(), Names{"ui_continue_button_appears"});
    // The end card takes continue only while it waits, unlike the title card, which also takes it
    // during the button's fade in.
    s.flow->OnContinuePressed();
    EXPECT_EQ(s.EndCard(), State::ButtonFadeIn) << "continue during the button's fade in is ignored";
    EXPECT_EQ(s.FrameLeaving(State::ButtonFadeIn), m + 165) << "2.578125 s after the start";
    ASSERT_EQ(s.EndCard(), State::WaitForUserInput);

    // Frames now count from the press: 33 for the button, 17 for the wait and 65 for the fade make
    // 115.
    const int k = m + 165;
    s.flow->OnContinuePressed();
    EXPECT_FALSE(s.host->UITouchEnabled());
    EXPECT_EQ(s.log.Plays(), Names{"after-continue"}) << "the bookmark plays as continue is accepted";
    EXPECT_EQ(s.Sounds(), (Names{"ui_continue_button_appears", "ui_continue_button_press"}));
    s.flow->OnContinuePressed();
    EXPECT_EQ(s.Sounds().size(), 2u) << "a second press is ignored";
    EXPECT_EQ(s.FrameLeaving(State::ButtonFadeOut), k + 33);
    EXPECT_FALSE(CardScene::Active(s.endButton));
    EXPECT_EQ(s.FrameLeaving(State::WaitToTitleFadeOut), k + 50);
    EXPECT_TRUE(CardScene::Active(s.overlay));
    // Halfway through the fade, alpha is 127.5, which is stored as 127.
    s.Frame(k + 50 + 32);
    const engine::Color32 half = s.overlay->color;
    EXPECT_EQ(half, engine::Color32(0, 0, 0, 127));
    EXPECT_FALSE(s.SceneEnded());
    // After 64 frames the elapsed time equals the duration: the image is opaque but the state
    // holds, and the scene ends one frame later.
    s.Frame(k + 114);
    EXPECT_FALSE(s.SceneEnded());
    EXPECT_EQ(s.FadeAlphaByte(), 255);
    s.Frame(k + 115);
    EXPECT_EQ(s.EndCard(), State::Stopped);
    EXPECT_TRUE(s.SceneEnded()) << "1.796875 s after continue";
}

TEST(EndSequence, TheFadeOutKeepsTheEndColoursRedGreenAndBlue) {
    EndScene s;
    s.flow->endSequence.titleFadeOutColor = engine::Color32(200, 100, 50, 255);
    engine::Button* button = s.ContinueButton(s.endButton, "");
    s.Frame(0);
    s.flow->endSequence.Start();
    // FrameLeaving returns at once when the card is not in the named state, so the states must be
    // walked in their order.
    s.FrameLeaving(State::MenuFadeOut);
    s.FrameLeaving(State::WaitToTitleFadeIn);
    s.FrameLeaving(State::TitleFadeIn);
    s.FrameLeaving(State::WaitToButtonFadeIn);
    s.FrameLeaving(State::ButtonFadeIn);
    s.Press(button);
    s.FrameLeaving(State::ButtonFadeOut);
    const int start = s.FrameLeaving(State::WaitToTitleFadeOut);
    // The image is fully clear when the fade out begins. One frame later the end colour's red,
    // green and blue are already whole, while alpha is 255 / 64 = 3.98, stored as 3.
    EXPECT_EQ(static_cast<engine::Color32>(s.overlay->color), engine::Color32(0, 0, 0, 0));
    s.Frame(start + 1);
    EXPECT_EQ(static_cast<engine::Color32>(s.overlay->color), engine::Color32(200, 100, 50, 3));
    s.Frame(start + 32);
    EXPECT_EQ(static_cast<engine::Color32>(s.overlay->color), engine::Color32(200, 100, 50, 127));
}

TEST(EndSequence, OnlyAClickOnItsContinueButtonWhileTheCardWaitsContinuesIt) {
    EndScene s;
    s.flow->endSequence.postButtonPressBookmark = s.Bookmark("after-continue");
    engine::Button* button = s.ContinueButton(s.endButton, "ui_continue");
    s.Frame(0);
    s.flow->endSequence.Start();
    s.FrameReaching(State::ButtonFadeIn);
    s.Press(button);
    EXPECT_EQ(s.EndCard(), State::ButtonFadeIn) << "a click during the button's fade in is ignored";
    EXPECT_TRUE(s.log.Plays().empty());
    s.FrameReaching(State::WaitForUserInput);
    s.Press(button);
    EXPECT_EQ(s.EndCard(), State::ButtonFadeOut);
    EXPECT_EQ(s.log.Plays(), Names{"after-continue"});
    // ui_continue comes from the button's own controller, so it sounds for the ignored click too;
    // only the accepted click adds ui_continue_button_press.
    EXPECT_EQ(s.Sounds(), (Names{"ui_continue_button_appears", "ui_continue", "ui_continue",
                                 "ui_continue_button_press"}));
}

TEST(EndSequence, WithoutAnEndGroupTheCardSaysSoOnceAndTheSceneStillEnds) {
    EndScene s(cardtest::Parts{.endGroup = false});
    s.world().log().ExpectError("The end card runs without the end group;");
    s.Frame(0);
    s.flow->endSequence.Start();
    // These are the same 165 frames as with an end group, and 115 more follow the press: a missing
    // part does not shorten the timing.
    EXPECT_EQ(s.FrameReaching(State::WaitForUserInput), 165);
    s.flow->OnContinuePressed();
    s.Frame(165 + 115);
    EXPECT_TRUE(s.SceneEnded());
    EXPECT_EQ(s.world().log().Count(engine::LogLevel::Error, "GameFlow"), 1);
}

TEST(EndSequence, DurationsComeFromTheSceneFileAndDefaultWhereItLeavesThemOut) {
    cardtest::CardScene s;
    // No frame is stepped; the record is read onto the live service, and fields it leaves out must
    // keep their defaults.
    const engine::JsonReadResult read = engine::ObjectFromJson(
        *s.flow,
        R"({"endSequence": {"titleFadeOutDuration": 3, "titleFadeOutColor": {"r": 255, "g": 0, "b": 0, "a": 255}},
            "startSequence": {"wait1Duration": 0.5}})");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.problems, 0);
    EXPECT_EQ(s.flow->endSequence.titleFadeOutDuration, 3.0f);
    EXPECT_EQ(s.flow->endSequence.titleFadeOutColor, engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(s.flow->endSequence.menuFadeOutDuration, 0.5f) << "left out: the default";
    EXPECT_EQ(s.flow->startSequence.wait1Duration, 0.5f);
    EXPECT_EQ(s.flow->startSequence.titleFadeInDuration, 1.0f);
    EXPECT_EQ(s.flow->startSequence.titleFadeInColor, engine::Color32(0, 0, 0, 255));
}

}  // namespace
