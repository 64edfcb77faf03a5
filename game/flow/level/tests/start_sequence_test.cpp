// StartSequence: the title card's timeline on frames of 1/64 s, what its start shows and locks, the
// button's fade out from where continue caught it, the post-title logic it hands over to, and a scene
// without a pause menu.

#include "game/flow/level/start_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "game/flow/boot/loading_scene.h"
#include "game/flow/level/tests/card_scene.h"

namespace {

using cardtest::CardScene;
using State = StartSequence::SequenceState;
using Names = std::vector<std::string>;

// A post is an event name followed by "@", and the "@" is part of the prefix compared, so a longer
// event name that merely begins with the given one does not match.
bool Posted(const std::string& event) {
    for (const std::string& post : frontendtest::FrontEndScene::Posts())
        if (post.rfind(event + "@", 0) == 0) return true;
    return false;
}

// Frame(n) runs the scene up to frame n, and FrameLeaving gives the frame on which a state ended.
// A state ends only when its time is strictly past its duration: 1 s is 64 frames, so the title's
// fade in, begun on frame 0, is left on frame 65.
TEST(StartSequence, TheTitleCardsTimelineEndsEachStateOneFramePastItsDuration) {
    CardScene s;
    s.save->needsToPlayPostTitleSequence = true;
    s.Frame(0);
    EXPECT_EQ(s.Title(), State::TitleFadeIn);
    EXPECT_EQ(s.FadeAlphaByte(), 255);
    EXPECT_TRUE(CardScene::Active(s.overlay));
    EXPECT_FALSE(s.input->GetInputState());
    EXPECT_FALSE(s.host->UITouchEnabled());
    EXPECT_TRUE(CardScene::Active(s.host->inputBlockerCanvas.Get()));
    EXPECT_TRUE(CardScene::Active(s.title));
    EXPECT_EQ(s.title->alpha(), 1.0f);
    EXPECT_FALSE(CardScene::Active(s.titleButton));
    EXPECT_FALSE(CardScene::Active(s.menuImage));
    EXPECT_EQ(s.MenuRendererAlpha(), 0.0f);
    EXPECT_FALSE(CardScene::Active(s.pausePanel));
    EXPECT_FALSE(Posted("level_fast_forward_start")) << "the first scene of a level";
    EXPECT_FALSE(GameFlowService::shouldPlayStartSequence()) << "the card took the request";

    s.flow->OnContinuePressed();
    s.Frame(32);
    EXPECT_EQ(s.FadeAlphaByte(), 127) << "255 - 255 x 0.5 = 127.5, truncated";
    s.Frame(64);
    EXPECT_EQ(s.FadeAlphaByte(), 0);
    EXPECT_TRUE(CardScene::Active(s.overlay));
    EXPECT_EQ(s.FrameLeaving(State::TitleFadeIn), 65);
    EXPECT_FALSE(CardScene::Active(s.overlay));
    EXPECT_EQ(s.Title(), State::WaitToButtonFadeIn) << "continue during the title's fade in is ignored";
    // The wait began on frame 65, so frame 81 is 16 frames, or 0.25 s, into it and still inside;
    // frame 82 is the first one past it.
    s.Frame(81);
    s.flow->OnContinuePressed();
    EXPECT_EQ(s.Title(), State::WaitToButtonFadeIn) << "1.265625 s is not past 1.25 s";
    s.Frame(82);
    ASSERT_EQ(s.Title(), State::ButtonFadeIn);
    EXPECT_TRUE(CardScene::Active(s.titleButton));
    EXPECT_TRUE(s.host->UITouchEnabled());
    s.flow->OnContinuePressed();
    ASSERT_EQ(s.Title(), State::ButtonFadeOut);
    EXPECT_FALSE(s.host->UITouchEnabled());

    // The frame of the press is the base for the rest. Half-second states take 32 + 1 frames and
    // quarter-second waits 16 + 1, which add up to 33, 50, 83, 100 and 133.
    const int n = 82;
    EXPECT_EQ(s.FrameLeaving(State::ButtonFadeOut), n + 33);
    EXPECT_FALSE(CardScene::Active(s.titleButton));
    EXPECT_EQ(s.FrameLeaving(State::WaitToTitleFadeOut), n + 50);
    EXPECT_EQ(s.FrameLeaving(State::TitleFadeOut), n + 83);
    EXPECT_FALSE(CardScene::Active(s.title));
    EXPECT_EQ(s.FrameLeaving(State::WaitToMenuFadeIn), n + 100);
    EXPECT_TRUE(CardScene::Active(s.menuImage));
    // The menu's fade in began at n + 100, so 16 of its 32 frames have passed and alpha is 16 /
    // 32. World input stays locked until this fade has ended.
    s.Frame(n + 116);
    EXPECT_FLOAT_EQ(s.MenuRendererAlpha(), 0.5f);
    EXPECT_FALSE(s.input->GetInputState());
    EXPECT_EQ(s.FrameLeaving(State::MenuFadeIn), n + 133);
    EXPECT_EQ(s.Title(), State::Stopped);
    EXPECT_TRUE(s.input->GetInputState()) << "no post-title logic took world input over";
    EXPECT_TRUE(s.host->UITouchEnabled());

    // Read on frame n + 133, so frame n + 140 is 7 frames later and the clock must have grown by
    // 7/64 s without a change of state.
    const float before = s.flow->startSequence.elapsedStateTime();
    s.Frame(n + 140);
    EXPECT_EQ(s.Title(), State::Stopped);
    EXPECT_FLOAT_EQ(s.flow->startSequence.elapsedStateTime(), before + 7.0f / 64.0f)
        << "a stopped card only keeps its clock";
    s.flow->OnContinuePressed();
    EXPECT_EQ(s.Title(), State::Stopped);
}

TEST(StartSequence, ContinueDuringTheButtonsFadeInFadesItOutFromWhereItStood) {
    CardScene s;
    s.Frame(92);  // ButtonFadeIn began at frame 82
    ASSERT_EQ(s.Title(), State::ButtonFadeIn);
    // Ten of the 32 fade frames have passed: 10 / 32 = 0.3125. The fade out scales this value
    // rather than 1, so halfway through it alpha is 0.3125 x 0.5 = 0.15625.
    EXPECT_FLOAT_EQ(s.titleButton->alpha(), 0.3125f);
    s.flow->OnContinuePressed();
    s.Frame(92 + 16);
    EXPECT_FLOAT_EQ(s.titleButton->alpha(), 0.15625f);
    // The fade out keeps its full 32 frames however faint the button was, so on frame 124 the
    // button is still active and on frame 125 it is gone.
    s.Frame(92 + 32);
    EXPECT_TRUE(CardScene::Active(s.titleButton));
    s.Frame(92 + 33);
    EXPECT_FALSE(CardScene::Active(s.titleButton));
    EXPECT_EQ(s.Title(), State::WaitToTitleFadeOut);
}

// Adds nothing to its base: it lets a case show that the search for touch input goes by exact node
// kind, not by inheritance.
class DerivedTouchInputNode : public GameLogic::TouchInputNode {};

// When the scene needs its post-title sequence, the post-title nodes play in order, and the first
// fast-forward node follows only if none of them leads to touch input. A resumed scene goes
// straight to the fast-forward node.
TEST(StartSequence, ContinueHandsOverToThePostTitleLogic) {
    enum class Graph { TouchAfterPostTitle, TwoPostTitle, SecondLeadsToTouch, DerivedTouch, None };
    const struct {
        const char* name;
        bool firstScene;  ///< the scene needs its post-title sequence
        Graph graph;
        Names plays;
        bool worldInputAtEnd;
    } cases[] = {
        {"a first scene with touch input after its post-title node",
         true,
         Graph::TouchAfterPostTitle,
         {"post-1"},
         false},
        {"two post-title nodes without touch input",
         true,
         Graph::TwoPostTitle,
         {"post-1", "post-2", "ff-1"},
         false},
        {"the second post-title node leads to touch input",
         true,
         Graph::SecondLeadsToTouch,
         {"post-1", "post-2"},
         false},
        {"a kind derived from touch input does not count",
         true,
         Graph::DerivedTouch,
         {"post-1", "ff-1"},
         false},
        {"a resumed scene", false, Graph::TwoPostTitle, {"ff-1"}, false},
        {"no post-title nodes at all", true, Graph::None, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CardScene s;
        s.save->needsToPlayPostTitleSequence = c.firstScene;
        if (c.graph != Graph::None) {
            auto* first = s.Node<GameLogic::PostTitleNode>("Post 1", "post-1");
            if (c.graph == Graph::TouchAfterPostTitle)
                s.Child(first, s.Node<GameLogic::TouchInputNode>("Touch"));
            if (c.graph == Graph::DerivedTouch) s.Child(first, s.Node<DerivedTouchInputNode>("Derived"));
            if (c.graph != Graph::TouchAfterPostTitle && c.graph != Graph::DerivedTouch) {
                auto* second = s.Node<GameLogic::PostTitleNode>("Post 2", "post-2");
                if (c.graph == Graph::SecondLeadsToTouch)
                    s.Child(second, s.Node<GameLogic::TouchInputNode>("Touch"));
            }
            s.Node<GameLogic::PostTitleInFastForwardNode>("FF 1", "ff-1");
            // No case expects this second fast-forward node, so playing it after the first would
            // fail the comparison of plays.
            s.Node<GameLogic::PostTitleInFastForwardNode>("FF 2", "ff-2");
        }
        s.Wire();
        s.Frame(0);
        // The last case expects no such post although the resumed case before it made one, so each
        // CardScene has to start with an empty post list.
        EXPECT_EQ(Posted("level_fast_forward_start"), !c.firstScene);
        s.FrameLeaving(State::TitleFadeIn);
        s.FrameLeaving(State::WaitToButtonFadeIn);
        s.FrameLeaving(State::ButtonFadeIn);
        EXPECT_TRUE(s.log.Plays().empty()) << "nothing plays before continue";
        s.flow->OnContinuePressed();
        // Compared with no frame in between: the nodes have to start inside the press itself, not
        // once the card has faded.
        EXPECT_EQ(s.log.Plays(), c.plays);
        EXPECT_EQ(Posted("level_fast_forward_button"), !c.firstScene);
        s.FrameLeaving(State::ButtonFadeOut);
        s.FrameLeaving(State::WaitToTitleFadeOut);
        s.FrameLeaving(State::TitleFadeOut);
        s.FrameLeaving(State::WaitToMenuFadeIn);
        s.FrameLeaving(State::MenuFadeIn);
        EXPECT_EQ(s.input->GetInputState(), c.worldInputAtEnd)
            << "world input is left to the graph when a post-title node leads to touch input or a "
               "fast-forward post-title node played";
        EXPECT_TRUE(s.host->UITouchEnabled());
    }
}

TEST(StartSequence, WithoutAPauseMenuTheCardSaysSoOnceAndKeepsItsTiming) {
    CardScene s(cardtest::Parts{.pauseMenu = false});
    // Has to be in place before the frames that log the error. The count at the end is still 1
    // after 222 frames, which shows that the error is not repeated each frame.
    s.world().log().ExpectError("The title card runs without the pause menu;");
    s.Frame(82);
    ASSERT_EQ(s.Title(), State::ButtonFadeIn);
    // As the continue button calls it, by name.
    ASSERT_TRUE(engine::TypeRegistry::Find("GameFlowService")->Invoke("OnContinuePressed", s.flow, {}));
    EXPECT_EQ(s.FrameLeaving(State::ButtonFadeOut), 82 + 33);
    s.Frame(82 + 140);
    EXPECT_EQ(s.Title(), State::Stopped);
    EXPECT_EQ(s.world().log().Count(engine::LogLevel::Error, "GameFlow"), 1);
}

TEST(StartSequence, WithoutARequestOrWithTheCardTurnedOffTheFirstFastForwardPostTitleNodePlays) {
    for (const bool requested : {false, true}) {
        SCOPED_TRACE(requested ? "the card turned off in the scene" : "no title-card request");
        CardScene s({}, requested);
        // Each pass takes away one condition only: in the first the card is enabled but not
        // requested, in the second it is requested but disabled.
        s.flow->enableStartSequence = !requested;
        s.Node<GameLogic::PostTitleNode>("Post 1", "post-1");
        s.Node<GameLogic::PostTitleInFastForwardNode>("FF 1", "ff-1");
        s.Node<GameLogic::PostTitleInFastForwardNode>("FF 2", "ff-2");
        s.Wire();
        // The first three statics get values other than those expected after the first frame, so a
        // missing reset shows; ignoreCloudSaving is set to prove that it is kept.
        LoadingScene::textEnabled = false;
        LoadingScene::cameraColor = engine::Color(0.5f, 0.5f, 0.5f, 0.5f);
        LoadingScene::attemptSignIn = true;
        LoadingScene::ignoreCloudSaving = true;
        s.Frame(0);
        EXPECT_EQ(s.log.Plays(), Names{"ff-1"});
        EXPECT_EQ(s.Title(), State::Stopped);
        EXPECT_EQ(GameFlowService::shouldPlayStartSequence(), requested)
            << "the request waits for the next scene";
        EXPECT_TRUE(LoadingScene::textEnabled) << "the loading scene's statics are reset";
        EXPECT_EQ(static_cast<engine::Color32>(LoadingScene::cameraColor), engine::Color32(0, 0, 0, 255));
        EXPECT_FALSE(LoadingScene::attemptSignIn);
        EXPECT_TRUE(LoadingScene::ignoreCloudSaving) << "left as it is";
        // Statics outlive the scene, so this one is put back by hand for the next pass and later
        // tests.
        LoadingScene::ignoreCloudSaving = false;
        EXPECT_TRUE(s.input->GetInputState());
        s.Frame(1);
        EXPECT_EQ(s.log.Plays(), Names{"ff-1"}) << "only on the first frame";
    }
}

}  // namespace

// The click's own event tells a blocked click from one that arrives but is ignored: on frame 40
// neither the event nor a state change may occur, and once the card waits one click must give
// both.
TEST(StartSequence, TheClickOnItsContinueButtonWhileTheCardWaitsIsThePressThatContinuesIt) {
    CardScene s;
    engine::Button* button = s.ContinueButton(s.titleButton, "ui_continue");
    s.Frame(40);
    s.Press(button);
    EXPECT_EQ(s.Title(), State::TitleFadeIn) << "the button is hidden and UI input locked";
    EXPECT_FALSE(Posted("ui_continue"));
    s.FrameReaching(State::WaitForUserInput);
    s.Press(button);
    EXPECT_EQ(s.Title(), State::ButtonFadeOut);
    EXPECT_TRUE(Posted("ui_continue"));
    s.FrameLeaving(State::ButtonFadeOut);
    EXPECT_FALSE(CardScene::Active(s.titleButton));
}
