// The mandala level select: the rebuild from progress (bookmarks replayed, focus, layout, scroll
// limit), the intro's completion and scroll in real time, the split, taps on centred buttons, the
// resume menu, the replay flag's scope, the buttons' per-frame steps and the developer cheat.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "game/flow/boot/fast_forward_scope.h"
#include "game/foundation/services/interface_collector_service.h"
#include "game/front-end/level-select/level_select_diaroma.h"
#include "game/front-end/level-select/tests/mandala_select_scene.h"
#include "platform/review/review_client.h"
#include "qn-common/Plenvo/gamer_profile_button.h"
#include "qn-common/Review/app_review.h"

namespace {

using mandalatest::MandalaScene;
using Mode = LevelSelectMandalaController::DebugBehaviour;
using Strings = std::vector<std::string>;

// The plays every opening begins with: the unsplit graph, then one init per main level. The ending
// (ff) marks a graph played under the replay flag, so the same name without it was played in real
// time.
const Strings kInits = {"unsplit (ff)", "L1-init (ff)", "L2-init (ff)", "L3-init (ff)", "L4-init (ff)"};

Strings Cat(Strings a, const Strings& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The 2 repeats the wheel's margin, which is private to its source file; a change there has to be
// made here too. The level is 0-based, so 2 means L3.
float MaxFor(const MandalaScene& s, int level) {
    return s.scroll->limits.notchSeparation * static_cast<float>(s.FaceIndexOf(level)) + 2.0f;
}

}  // namespace

// Each case sets the saved progress, opens the screen and checks it twice: right after opening,
// when the replayed part must be done, and after three seconds, when the real-time part is too.
TEST(LevelSelectMandala, TheScreenIsRebuiltFromTheProgress) {
    struct Case {
        const char* name;
        Strings unlocked, completed;
        const char* current;
        const char* lastCompleted;
        const char* lastUnlocked;
        Strings plays;  ///< everything played in the first three seconds, in order
        int focus;      ///< level centred at the start (0-based)
        int layout;     ///< lastLayoutButton's level, also the one the scroll limit follows
        int centredAfter;
    };
    // What decides between replay and real time is the last completed level. Coming back from L2,
    // its completion waits for the intro and only L2-prepare is replayed; coming back from L1 with
    // L2 already complete, everything up to L3's unlock is replayed and the wheel stays on L1.
    const Case cases[] = {
        {"nothing completed", {"L1"}, {}, "", "", "L1", Cat(kInits, {"L1-unlock (ff)", "intro"}), 0, 0, 0},
        {"back from completing L2",
         {"L1", "L2", "L3"},
         {"L1", "L2"},
         "",
         "L2",
         "L3",
         Cat(kInits, {"L1-unlock (ff)", "L1-complete (ff)", "L2-unlock (ff)", "L2-prepare (ff)", "intro",
                      "L2-complete", "L3-unlock"}),
         1,
         2,
         2},
        {"a replay of L1 with L2 complete",
         {"L1", "L2", "L3"},
         {"L1", "L2"},
         "",
         "L1",
         "L3",
         Cat(kInits, {"L1-unlock (ff)", "L1-complete (ff)", "L2-unlock (ff)", "L2-complete (ff)",
                      "L3-unlock (ff)", "intro"}),
         0,
         2,
         0},
        {"back from the last main level",
         {"L1", "L2", "L3", "L4"},
         {"L1", "L2", "L3", "L4"},
         "",
         "L4",
         "L4",
         Cat(kInits,
             {"L1-unlock (ff)", "L1-complete (ff)", "L2-unlock (ff)", "L2-complete (ff)", "L3-unlock (ff)",
              "L3-complete (ff)", "L4-unlock (ff)", "L4-prepare (ff)", "intro", "L4-complete"}),
         3,
         3,
         3},
        {"a side level current",
         {"L1", "L2"},
         {"L1"},
         "X1",
         "L1",
         "L2",
         Cat(kInits, {"L1-unlock (ff)", "L1-complete (ff)", "L2-unlock (ff)", "intro"}),
         1,
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MandalaScene s;
        // The progress has to be set before Open(), which does the rebuild from it.
        s.Progress(c.unlocked, c.completed, c.current, c.lastCompleted, c.lastUnlocked);
        s.Open();
        EXPECT_FALSE(GameStart::FASTFORWARD);
        EXPECT_NEAR(s.Centred(), static_cast<float>(s.FaceIndexOf(c.focus)), 1e-4f);
        EXPECT_EQ(s.controller->lastLayoutButton.Get(), s.buttons[c.layout]);
        // The limit follows the newest level laid out, not the focused one: back from L2 the wheel
        // starts on L2 but can already be scrolled to L3.
        EXPECT_NEAR(s.scroll->limits.maxDisplacement, MaxFor(s, c.layout), 1e-4f);
        s.Seconds(3.0f);
        // The whole list is compared, so an extra play or a changed order fails as well as a
        // missing one.
        EXPECT_EQ(s.plays, c.plays);
        EXPECT_NEAR(s.Centred(), static_cast<float>(s.FaceIndexOf(c.centredAfter)), 1e-3f);
        const bool l3 = std::find(c.completed.begin(), c.completed.end(), "L3") != c.completed.end();
        // The count is read as it stands, which relies on each new scene starting from 0: the case
        // with L4 expects one request, and the one after it expects none.
        EXPECT_EQ(platform::review::ReviewClient::Requests(), l3 ? 1 : 0) << "asked for once L3 is complete";
    }
}

// Follows the real-time part step by step: intro, L2's completion, a scroll of one second to L3,
// then L3's unlock.
TEST(LevelSelectMandala, TheCompletionWaitsForTheIntroAndTheUnlockForTheEasedScroll) {
    MandalaScene s;
    s.Progress({"L1", "L2", "L3"}, {"L1", "L2"}, "", "L2", "L3");
    s.Open();
    EXPECT_EQ(s.Take().back(), "intro");
    int frames = 0;
    // Take() has emptied the list, so the loop counts frames until the next play. The bound of 20
    // lets the test fail instead of hanging when nothing comes.
    while (s.plays.empty() && frames < 20) {
        s.world().Step();
        ++frames;
    }
    EXPECT_EQ(s.Take(), Strings{"L2-complete"});
    EXPECT_EQ(frames, 3) << "the intro lasts four frames, the first of them the screen's own";
    s.Seconds(0.5f);
    EXPECT_TRUE(s.Take().empty());
    // Half-way through the scroll the wheel must have left L2 and not yet reached L3; the margin
    // of 0.05 notches rules out a wheel that jumped or has not moved.
    EXPECT_GT(s.Centred(), static_cast<float>(s.FaceIndexOf(1)) + 0.05f);
    EXPECT_LT(s.Centred(), static_cast<float>(s.FaceIndexOf(2)) - 0.05f) << "the wheel eases over 1 s";
    // With the 0.5 s before, 1.25 s have passed, which is beyond the end of the scroll.
    s.Seconds(0.75f);
    EXPECT_EQ(s.Take(), Strings{"L3-unlock"});
    EXPECT_TRUE(s.buttons[2]->hasShownUnlock);
}

// L4 has no next level, so no unlock follows that could give the input back; the completion has to
// do it.
TEST(LevelSelectMandala, TheLastLevelsCompletionHandsTheInputBack) {
    MandalaScene s;
    s.Progress({"L1", "L2", "L3", "L4"}, {"L1", "L2", "L3", "L4"}, "", "L4", "L4");
    // Input is switched off both in the service and through the host, as on arrival from another
    // screen. It must still be off after Open(), which shows that the later change comes from the
    // completion.
    InputService::Instance()->Disable();
    s.fe.host->DisableInput();
    s.Open();
    EXPECT_FALSE(InputService::Instance()->GetInputState());
    s.Seconds(1.0f);
    EXPECT_TRUE(InputService::Instance()->GetInputState());
    EXPECT_FALSE(s.fe.blocker->gameObject()->activeSelf());
}

// The debug flag serves as a trace of the request: it is false until the intro has ended and
// afterwards true only if the review was asked for.
TEST(LevelSelectMandala, TheReviewIsAskedForOnceTheThirdMainLevelIsComplete) {
    struct Case {
        const char* name;
        int mainLevels;
        Strings completed;
        bool asks;
    };
    const Case cases[] = {
        {"L3 complete", 4, {"L1", "L2", "L3"}, true},
        {"L3 incomplete", 4, {"L1", "L2"}, false},
        {"two main levels", 2, {"L1", "L2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MandalaScene s;
        // Cutting the map to two main levels leaves no third one, so completing both asks for
        // nothing.
        s.map->sceneLists.resize(static_cast<std::size_t>(c.mainLevels));
        s.Progress({"L1", "L2"}, c.completed, "", "L1", "L2");
        // Read before opening, so that only requests made by this scene count.
        const int before = platform::review::ReviewClient::Requests();
        s.Open();
        EXPECT_FALSE(QNCommon::AppReview::limitOnceADayForDebug) << "not before the intro's end";
        s.Seconds(1.0f);
        EXPECT_EQ(QNCommon::AppReview::limitOnceADayForDebug, c.asks);
        EXPECT_EQ(platform::review::ReviewClient::Requests() - before, c.asks ? 1 : 0);
    }
}

// Graphs played in the rebuild may clear the global flag themselves. The rebuild must set it
// again, or the graphs after them would play in real time.
TEST(LevelSelectMandala, AGraphThatClearsTheReplayFlagDoesNotEndTheRebuild) {
    MandalaScene s;
    // A nested replay ending with a plain clear, inside the first button's init.
    auto* clearing = s.Mark("L1-init", nullptr, "", 0.0f, 0, [] { GameStart::FASTFORWARD = false; });
    s.InitGraph();
    s.buttons[0]->initSequence = clearing;
    s.Progress({"L1", "L2", "L3"}, {"L1", "L2"}, "", "L1", "L3");
    s.Open();
    const Strings plays = s.Take();
    // Guards the indexing below, which reads entry 2 and the last two.
    ASSERT_GE(plays.size(), 6u);
    // Entry 0 is the unsplit graph and entry 1 the init that cleared the flag, so this is the
    // first play after the clear.
    EXPECT_EQ(plays[2], "L2-init (ff)");
    EXPECT_EQ(plays.back(), "intro");
    EXPECT_EQ(plays[plays.size() - 2], "L3-unlock (ff)") << "the completions' chain still replays";
    EXPECT_FALSE(GameStart::FASTFORWARD);

    // The scope gives back the value it found, also when nested.
    GameStart::FASTFORWARD = true;
    {
        // Two nested scopes with opposite values: the inner one must give back the false it found,
        // the outer one the true from before.
        FastForwardScope off(false);
        EXPECT_FALSE(GameStart::FASTFORWARD);
        {
            FastForwardScope on;
            GameStart::FASTFORWARD = false;
            // Hold() sets the flag again after something inside the scope has cleared it, as the
            // graph above did.
            on.Hold();
            EXPECT_TRUE(GameStart::FASTFORWARD);
        }
        EXPECT_FALSE(GameStart::FASTFORWARD);
    }
    EXPECT_TRUE(GameStart::FASTFORWARD);
    // The outer scope has correctly put back true, so the flag is cleared by hand for the tests
    // that follow.
    GameStart::FASTFORWARD = false;
}

// The split is played where L3's unlock would stand and the reunion where L4's would. The split
// belongs to the past and is replayed; the reunion follows L3's completion in real time.
TEST(LevelSelectMandala, TheSplitAndTheReunionTakeTheUnlocksPlace) {
    MandalaScene s;
    s.Split();
    s.Progress({"L1", "L2", "L3", "L4"}, {"L1", "L2", "L3"}, "", "L3", "L4");
    s.Open();
    s.Seconds(3.0f);
    EXPECT_EQ(s.plays,
              Cat(kInits, {"L1-unlock (ff)", "L1-complete (ff)", "L2-unlock (ff)", "L2-complete (ff)",
                           "split (ff)", "L3-prepare (ff)", "intro", "L3-complete", "reunion"}));
}

// L3 is unlocked in the progress, but its unlock is still to be shown when the screen opens. Until
// then the layout has to stay as it was for L2, with L3's face kept back.
TEST(LevelSelectMandala, AnUnlockAfterTheSplitNeverShownKeepsTheLayoutBeforeIt) {
    MandalaScene s;
    s.Split();
    s.Progress({"L1", "L2", "L3"}, {"L1", "L2"}, "", "L2", "L3");
    s.Open();
    EXPECT_FALSE(s.buttons[2]->hasShownUnlock);
    EXPECT_EQ(s.controller->lastLayoutButton.Get(), s.buttons[1]);
    // A reference, not a copy: the checks after LayoutAfterSplit() read the new order through it.
    const auto& order = s.controller->wheelController.orderedFaces;
    // Five level faces and two blanks. The check also protects the reads of entries 5 and 6.
    ASSERT_EQ(order.size(), 7u);
    EXPECT_EQ(order[5].Get(), s.levelFaces[2]) << "L3's face comes after the blank faces";

    s.controller->LayoutAfterSplit();
    EXPECT_EQ(s.controller->lastLayoutButton.Get(), s.buttons[2]);
    EXPECT_EQ(order[2].Get(), s.levelFaces[2]);
    // The face array and the button array do not share their indices beyond L3: L4 is button 3 but
    // face 4.
    EXPECT_EQ(order[6].Get(), s.levelFaces[4]) << "L4 stays beyond";
}

// A layout for a button keeps the faces up to its level in front of the blanks and moves those of
// later main levels behind them. Face 3 stays in front in each of the three layouts, while face 4
// is L4's and moves.
TEST(LevelSelectMandala, TheLayoutPutsLaterLevelsAfterTheBlankFaces) {
    MandalaScene s;
    s.Progress({"L1"}, {}, "", "", "L1");
    s.Open();
    LevelSelectWheelFace* const* f = s.levelFaces.data();
    LevelSelectWheelFace* const* b = s.blanks;
    // Unwraps the references into plain pointers so that the orders can be compared. It reads the
    // wheel anew at each call.
    auto order = [&] {
        std::vector<LevelSelectWheelFace*> out;
        for (const auto& face : s.controller->wheelController.orderedFaces) out.push_back(face.Get());
        return out;
    };
    s.controller->LayoutToButton(s.buttons[1]);
    EXPECT_EQ(order(), (std::vector<LevelSelectWheelFace*>{f[0], f[1], f[3], b[0], b[1], f[2], f[4]}));
    s.controller->LayoutToButton(s.buttons[3]);
    // L4 is the last main level, so nothing is left to put behind the blanks.
    EXPECT_EQ(order(), (std::vector<LevelSelectWheelFace*>{f[0], f[1], f[2], f[3], f[4], b[0], b[1]}));
    // A level that is no main level counts as -1: every level's face comes after.
    s.buttons[0]->level = s.side;
    EXPECT_EQ(s.controller->GetLevelNumber(s.buttons[0]), -1);
    s.controller->LayoutToButton(s.buttons[0]);
    // The first button's own face still leads, because it no longer carries a main level; L2, L3
    // and L4 go behind the blanks.
    EXPECT_EQ(order(), (std::vector<LevelSelectWheelFace*>{f[0], f[3], b[0], b[1], f[1], f[2], f[4]}));

    // The scroll limit follows the highest face among the unlocked buttons.
    s.buttons[0]->level = s.levels[0];
    // L2 and L3 are left out and the last layout button is L2, so neither the number of unlocked
    // levels nor the last layout would lead to L4. Only the highest unlocked face gives this
    // limit.
    s.progress->unlockedLevels = {"L1", "L4"};
    s.controller->lastLayoutButton = s.buttons[1];
    s.controller->UpdateMaxRotation();
    EXPECT_NEAR(s.scroll->limits.maxDisplacement, MaxFor(s, 3), 1e-4f);
}

// A button 0.19 notches off centre accepts taps and one 0.21 off does not, so the limit lies
// between the two. Enabled() follows the scroll at once, with no frame in between.
TEST(LevelSelectMandala, OnlyACentredButtonTakesTaps) {
    MandalaScene s;
    s.Progress({"L1", "L2"}, {"L1"}, "", "L1", "L2");
    s.Open();
    // Lets the intro run out, and the Take() after it drops the opening's plays, so the check at
    // the end sees only what the tap caused.
    s.Seconds(1.0f);
    s.Take();
    LevelSelectMandalaButton* l1 = s.buttons[0];
    const float notch = s.scroll->limits.notchSeparation;
    s.scroll->translator.SetDisplacement(notch * (static_cast<float>(s.FaceIndexOf(0)) + 0.19f));
    EXPECT_TRUE(l1->Enabled());
    s.scroll->translator.SetDisplacement(notch * (static_cast<float>(s.FaceIndexOf(0)) - 0.21f));
    EXPECT_FALSE(l1->Enabled());
    // Calling the tap directly shows that the button checks its own state and does not depend on
    // the touch handling to do so.
    l1->OnTap();
    EXPECT_EQ(s.controller->selectedButton(), nullptr);
    EXPECT_TRUE(s.Take().empty());
}

// The same rule reached by way of the input device: a touch at the coin's screen position has to
// find its collider and then the button registered as a touch driver.
TEST(LevelSelectMandala, AFingerOnACentredCoinTapsItThroughTheInputDevice) {
    struct Case {
        const char* name;
        float offCentre;  ///< notches from L2's face
        Strings plays;
    };
    const Case cases[] = {
        {"centred", 0.0f, {"L2-load"}},
        {"a third of a notch off", 0.33f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MandalaScene s;
        // Without a collider the touch would have nothing to hit; without the registration below
        // the button could not be found as its receiver.
        s.buttons[1]->gameObject()->AddComponent<engine::BoxCollider>();
        s.world()
            .Spawn<InterfaceCollectorService>("Interfaces")
            ->RegisterInterface<ITouchDriver>(s.buttons[1]);
        s.Progress({"L1", "L2"}, {"L1"}, "L2", "", "L2");
        s.Open();
        s.Seconds(1.0f);
        s.Take();
        // L2 is the current level, so the wheel already rests on it and the centred case leaves
        // the scroll where it is.
        ASSERT_NEAR(s.Centred(), static_cast<float>(s.FaceIndexOf(1)), 1e-4f);
        const float notch = s.scroll->limits.notchSeparation;
        s.scroll->translator.SetDisplacement(notch * (static_cast<float>(s.FaceIndexOf(1)) + c.offCentre));
        const engine::Vector3 at = s.camera->WorldToScreenPoint(s.buttons[1]->transform()->position());
        // Press and release each get a frame of their own, since a tap needs both to be seen.
        for (const engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            engine::Input::Device().Touch(0, {at.x, at.y}, phase);
            s.world().Step();
        }
        EXPECT_EQ(s.Take(), c.plays);
        EXPECT_EQ(s.controller->selectedButton(), c.plays.empty() ? nullptr : s.buttons[1]);
    }
}

// The profile button must be requested exactly once, after the replayed part of the opening. A
// probe in L1's init, which is played under the flag, looks at the count during the replay.
TEST(LevelSelectMandala, TheStartStepShowsTheProfileButtonOnceTheReplayIsOver) {
    MandalaScene s;
    auto* profile = s.world().Spawn<QNCommon::GamerProfileButton>("Profile");
    profile->ShowProfileButtonOnStart = false;  // only the screen's own request counts
    bool shownInReplay = false;
    s.buttons[0]->initSequence = s.Mark("L1-init", nullptr, "", 0.0f, 0,
                                        [&] { shownInReplay = shownInReplay || profile->shows() > 0; });
    s.InitGraph();
    s.Progress({"L1", "L2"}, {"L1"}, "", "L1", "L2");
    s.Open();
    EXPECT_EQ(profile->shows(), 1);
    EXPECT_FALSE(shownInReplay);
    EXPECT_FALSE(GameStart::FASTFORWARD);

    MandalaScene without;  // no profile service: the start step runs as before
    without.Progress({"L1"}, {}, "", "", "L1");
    without.Open();
    EXPECT_FALSE(GameStart::FASTFORWARD);
}

// The mode decides first and the save only under Default: Force opens the menu without a save, and
// Disable loads the level despite one.
TEST(LevelSelectMandala, ACentredTapOpensTheResumeMenuOrLoadsTheLevel) {
    struct Case {
        const char* name;
        Mode mode;
        bool saved;
        Strings plays;
        int hides;
    };
    const Case cases[] = {
        {"default, saved", Mode::Default, true, {"L2-resume", "showResumeMenu"}, 0},
        {"default, not saved", Mode::Default, false, {"L2-load"}, 1},
        {"force, not saved", Mode::Force, false, {"L2-resume", "showResumeMenu"}, 0},
        {"disable, saved", Mode::Disable, true, {"L2-load"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MandalaScene s;
        auto* profile = s.world().Spawn<QNCommon::GamerProfileButton>("Profile");
        s.controller->shouldResumeLevels = c.mode;
        s.Progress({"L1", "L2"}, {"L1"}, "L2", "", "L2");
        // The index is 0-based, so this saves L2, the level that is tapped.
        if (c.saved) s.Saved(1);
        s.Open();
        s.Seconds(1.0f);
        s.Take();
        // Opening the screen may hide the button as well, so only the hides after the tap are
        // counted. Loading hides it once, while the resume menu leaves it in view.
        const int hides = profile->hides();
        s.buttons[1]->OnTap();
        EXPECT_EQ(s.controller->selectedButton(), s.buttons[1]);
        EXPECT_EQ(s.Take(), c.plays);
        EXPECT_EQ(profile->hides() - hides, c.hides);
        EXPECT_TRUE(s.built.empty()) << "the level is started by the scene, not the tap";
    }
}

// Clicks a real button bound to the controller's method by name. L2 has two scenes: resuming a
// saved game goes to the second, starting over to the first. The menu is forced open so that the
// case without a save can reach it too.
TEST(LevelSelectMandala, TheResumeMenusButtonsResumeOrStartOver) {
    struct Case {
        const char* name;
        const char* method;
        bool saved;
        const char* event;
        const char* next;
    };
    const Case cases[] = {
        {"resume", "ResumeSelectedLevel", true, "Resume", "s/L2b.json"},
        {"start over", "RestartSelectedLevel", true, "StartOver", "s/L2a.json"},
        // The menu forced open for a level never saved: resume starts it afresh.
        {"resume without a record", "ResumeSelectedLevel", false, "StartOver", "s/L2a.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MandalaScene s;
        s.controller->shouldResumeLevels = Mode::Force;
        engine::Button* control = s.fe.BoundButton("Menu", s.controller, c.method);
        s.Progress({"L1", "L2"}, {"L1"}, "L2", "", "L2");
        if (c.saved) s.Saved(1);
        s.Open();
        s.Seconds(1.0f);
        // The tap selects L2; the menu's methods act on that selection.
        s.buttons[1]->OnTap();
        s.fe.Click(control);
        // Comparing with a one-entry list also shows that no second event was sent.
        EXPECT_EQ(
            s.analytics->Of("levelFlow"),
            Strings{std::string("levelFlow levelName L2 chunkName L2_LevelSelect eventType ") + c.event});
        EXPECT_EQ(LoadingScene::nextSceneToLoad, c.next);
        // A second click while the scene goes starts nothing more.
        LoadingScene::nextSceneToLoad.clear();
        s.controller->LoadLevel(s.buttons[1]);
        EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
        EXPECT_EQ(s.analytics->Of("levelFlow").size(), 1u);
    }
}

// With nothing tapped there is no selection, and both menu buttons must log an error and stop
// there. Each expected error is announced just before its click, which ties it to that button.
TEST(LevelSelectMandala, AResumeMenuClickWithNothingSelectedStartsNothing) {
    MandalaScene s;
    engine::Button* resume = s.fe.BoundButton("Resume", s.controller, "ResumeSelectedLevel");
    engine::Button* restart = s.fe.BoundButton("StartOver", s.controller, "RestartSelectedLevel");
    s.Progress({"L1"}, {}, "", "", "L1");
    s.Open();
    s.world().log().ExpectError("Resume with no selected level");
    s.fe.Click(resume);
    s.world().log().ExpectError("Start over with no selected level");
    s.fe.Click(restart);
    EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
    EXPECT_TRUE(s.analytics->Of("levelFlow").empty());

    // LoadLevel starts the level with no event.
    s.buttons[0]->LoadLevel();
    EXPECT_EQ(LoadingScene::nextSceneToLoad, "s/L1a.json");
    EXPECT_TRUE(s.analytics->Of("levelFlow").empty());
}

// The two calls use different buttons: the single post carries L1Button, which shows that the one
// that sounded was the call made with the flag off.
TEST(LevelSelectMandala, CompletionAudioPlaysOnlyOutsideAReplay) {
    MandalaScene s;
    s.Progress({"L1"}, {}, "", "", "L1");
    s.Open();
    s.buttons[0]->PlayCompletionAudio();
    GameStart::FASTFORWARD = true;
    s.buttons[1]->PlayCompletionAudio();
    GameStart::FASTFORWARD = false;
    EXPECT_EQ(frontendtest::FrontEndScene::Posts(), Strings{"ui_levelselect_unlock_level@L1Button"});
}

// The target is the first unlocked level that is not complete, or the first button when there is
// none. Completing L4 shows that a target without a next level works too.
TEST(LevelSelectMandala, TheCheatCompletesTheFirstOpenLevelAndReloads) {
    struct Case {
        const char* name;
        Strings unlocked, completed;
        Strings completedAfter;  ///< the cheat completes up to the level after the target, not beyond
    };
    const Case cases[] = {
        {"L2 open", {"L1", "L2"}, {"L1"}, {"L1", "L2"}},
        {"every unlocked level complete: the first button", {"L1", "L2"}, {"L1", "L2"}, {"L1"}},
        {"the last level open", {"L1", "L2", "L3", "L4"}, {"L1", "L2", "L3"}, {"L1", "L2", "L3", "L4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MandalaScene s;
        s.Progress(c.unlocked, c.completed, "", "", c.unlocked.back());
        s.Open();
        s.controller->CompleteCurrentLevel();
        // Checks that the listed levels are complete and does not look at others. The reload is
        // checked separately, because in the case where all are complete the list holds before the
        // cheat as well.
        for (const std::string& level : c.completedAfter)
            EXPECT_TRUE(s.progress->IsLevelComplete(level)) << level;
        EXPECT_FALSE(LoadingScene::nextSceneToLoad.empty()) << "the front end reloads";
    }
    MandalaScene empty;
    // With no buttons left the cheat has no target: it must neither complete a level nor load a
    // scene.
    for (LevelSelectMandalaButton* button : empty.buttons) engine::Object::DestroyImmediate(button);
    empty.Progress({"L1"}, {}, "", "", "L1");
    empty.controller->CompleteCurrentLevel();
    EXPECT_TRUE(empty.progress->completedLevels.empty());
    EXPECT_TRUE(LoadingScene::nextSceneToLoad.empty());
}

namespace {

/// L1's button under a holder of its own, with an icon (a mesh renderer), one visible part and a
/// diorama of L1 whose camera renders into a texture; L2 has no diorama.
struct LiveButton {
    // Declared first because the button below is read from it; members are initialised in the
    // order of their declaration.
    MandalaScene s;
    LevelSelectMandalaButton* button = s.buttons[0];
    engine::GameObject* holder = nullptr;
    engine::MeshRenderer* icon = nullptr;
    engine::GameObject* part = nullptr;
    engine::Camera* diaromaCamera = nullptr;
    engine::RenderTexture* target = nullptr;
    engine::Material* material = nullptr;

    LiveButton() {
        holder = s.world().Create("L1Holder", s.controllerObject);
        // The holder stands between controller and button because the scaling with the wheel is
        // applied to the button's parent, which is where the test reads it.
        button->transform()->SetParent(holder->transform(), false);
        engine::GameObject* iconObject = s.world().Create("L1Icon", button->gameObject());
        icon = iconObject->AddComponent<engine::MeshRenderer>();
        material = engine::Material::Create(static_cast<engine::Shader*>(nullptr));
        icon->SetSharedMaterial(material);
        button->iconContainer = iconObject->transform();
        button->iconRenderer = icon;
        part = s.world().Create("L1Part", button->gameObject());
        button->visibleStuff = {engine::Ref<engine::Transform>(part->transform())};
        auto* diorama = s.world().Spawn<LevelSelectDiaroma>("L1Diorama");
        // The level is the only link between diorama and button; Init() uses it to find the
        // diorama for L1.
        diorama->level = s.levels[0];
        // A square texture, so the camera's aspect begins at 1.
        target = engine::RenderTexture::Create(32, 32);
        diaromaCamera =
            s.world().Create("L1DioramaCamera", diorama->gameObject())->AddComponent<engine::Camera>();
        diaromaCamera->orthographic = true;
        diaromaCamera->orthographicSize = 3.0f;
        diaromaCamera->targetTexture = target;
        diorama->diaromaCamera = diaromaCamera;
        s.Progress({"L1", "L2"}, {}, "", "", "L1");
        // Comes last, since opening runs the buttons' Init(), which reads the diorama, its camera
        // size and its texture.
        s.Open();
    }
    ~LiveButton() {
        // The destructor's body runs before the members are destroyed, so the scene and the camera
        // that renders into the texture still exist here.
        engine::Object::DestroyImmediate(target);
        engine::Object::DestroyImmediate(material);
    }
};

}  // namespace

// Init() stores the camera's size of 3 as the base for later resizing and puts the camera's
// texture on the icon's material.
TEST(LevelSelectMandala, InitTakesTheLevelsDioramaOnce) {
    LiveButton b;
    EXPECT_EQ(b.button->controller.Get(), b.s.controller);
    EXPECT_EQ(b.button->diaroma->diaromaCamera.Get(), b.diaromaCamera);
    EXPECT_FLOAT_EQ(b.button->initialCameraSize, 3.0f);
    EXPECT_EQ(b.icon->material()->mainTexture(), b.target);
    EXPECT_FLOAT_EQ(b.diaromaCamera->aspect(), 1.0f);
    // Once only: a second Init keeps the first controller and size.
    b.diaromaCamera->orthographicSize = 9.0f;
    // The size was changed to 9 just before, so a second full run would be noticed here as a
    // stored 9.
    b.button->Init(b.s.controller);
    EXPECT_FLOAT_EQ(b.button->initialCameraSize, 3.0f);
    // A button without a diorama runs its frames without the live view.
    EXPECT_FALSE(b.s.buttons[1]->diaroma);
    b.s.world().Step(2);
}

// Three effects that are worked out anew each frame: scale from the height on screen, icon turn
// from the distance to centre, and visibility from the side that faces the camera.
TEST(LevelSelectMandala, EachFrameTheButtonScalesTurnsAndShowsWithTheWheel) {
    LiveButton b;
    b.button->scaleWithScroll = true;
    b.button->rotateWithScroll = true;
    // The screen is 100 pixels high and the camera shows 10 units: y 5 is the top edge.
    struct Case {
        float y;
        float scale;
    };
    // The scale falls evenly from 1 at the centre to 0.2 at the top or bottom edge: at y 2.5,
    // half-way out, it is 1 - 0.8 * 0.5 = 0.6.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{5.0f, 0.2f}, Case{-5.0f, 0.2f}, Case{2.5f, 0.6f}}) {
        b.button->transform()->SetPosition({0.0f, c.y, 0.0f});
        b.s.world().Step();
        EXPECT_NEAR(b.holder->transform()->localScale().x, c.scale, 1e-3f) << "y " << c.y;
    }
    // Back to the centre, so that the checks below do not depend on the last height tried.
    b.button->transform()->SetPosition({0.0f, 0.0f, 0.0f});

    // Half a notch off centre turns the icon a quarter turn about up.
    const float notch = b.s.scroll->limits.notchSeparation;
    b.s.scroll->translator.SetDisplacement(notch * (static_cast<float>(b.s.FaceIndexOf(0)) + 0.5f));
    b.s.world().Step();
    // Turning a forward vector and comparing its direction avoids comparing quaternions, where q
    // and -q stand for the same rotation.
    const engine::Vector3 turned = b.button->iconContainer->localRotation() * engine::Vector3::forward;
    EXPECT_NEAR(turned.x, 1.0f, 1e-3f);
    EXPECT_TRUE(b.part->activeSelf());
    EXPECT_TRUE(b.diaromaCamera->enabled());

    // Facing away: no turn, the parts hidden and the live view off.
    b.button->transform()->SetLocalRotation(engine::Quaternion::AngleAxis(180.0f, engine::Vector3::up));
    b.s.world().Step();
    const engine::Vector3 still = b.button->iconContainer->localRotation() * engine::Vector3::forward;
    // The scroll is still half a notch off, so a forward that still points along z shows that the
    // turn is left out because of the facing, not because the wheel is centred.
    EXPECT_NEAR(still.z, 1.0f, 1e-3f);
    EXPECT_FALSE(b.part->activeSelf());
    EXPECT_FALSE(b.diaromaCamera->enabled());
}

// The live view has to match the coin's shape on screen. A coin twice as high as wide gives an
// aspect of 0.5 and a size of 6, so the camera still covers the same width: 2 * 6 * 0.5 equals 2 *
// 3 * 1.
TEST(LevelSelectMandala, TheDioramaCameraKeepsTheCoinsShapeAndSkipsAnEdgeOnCoin) {
    LiveButton b;
    b.button->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});
    b.s.world().Step();
    EXPECT_NEAR(b.diaromaCamera->aspect(), 0.5f, 1e-3f);
    EXPECT_NEAR(b.diaromaCamera->orthographicSize, 6.0f, 1e-3f);
    // Turned edge-on: no width on screen, the camera keeps its last shape (and no error line).
    b.button->transform()->SetLocalRotation(engine::Quaternion::AngleAxis(90.0f, engine::Vector3::up));
    b.s.world().Step();
    EXPECT_NEAR(b.diaromaCamera->aspect(), 0.5f, 1e-3f);
    EXPECT_NEAR(b.diaromaCamera->orthographicSize, 6.0f, 1e-3f);
}
