/*
 * Feeds scripted touches to a developer panel and checks the swipe controller's state, the panel's
 * openness and how far the content has slid in. A gesture is a list of frames; Play sends one
 * frame's fingers to the input device and then steps the world, so the controller sees them
 * together. Positions are shares of the screen width, and the scalar runs from 0 for hidden to 1
 * for fully shown. While dragging, the scalar equals the leading finger's x; after release the
 * panel either closes at once or slides the rest of the way over several frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavik-common/developer-panel/developer_panel_swipe_controller.h"
#include "tavik-common/developer-panel/tests/panel_fixture.h"

namespace TavikCommon {
namespace {

using engine::TouchPhase;
using State = DevPanelInputState;

struct Finger {
    int id;
    float x;
    TouchPhase phase;
};
using Frame = std::vector<Finger>;

class SwipeTest : public ::testing::Test, public panel_testing::PanelFixture {
  protected:
    SwipeTest() {
        Build(DevPanelTriggerOption::SwipeController);
        world.Step();  // start and the first frame's set-up: closed, at scalar 0
        swipe = panel->swipeController();
    }

    // The step comes after the whole frame's touches, since stepping between fingers would spread
    // them over separate frames. A frame without fingers just lets time pass.
    void Play(const std::vector<Frame>& frames) {
        for (const Frame& frame : frames) {
            for (const Finger& finger : frame) Touch(finger.id, finger.x, finger.phase);
            world.Step();
        }
    }
    /// The scalar the content shows.
    float Shown() const { return 1.0f + ContentX() / 540.0f; }

    /// Two fingers down, the first at the left edge, dragged to x.
    static std::vector<Frame> DragFromEdge(float x) {
        // The move to 0.16 already starts the drag, so the third frame only has to carry the panel
        // to x.
        return {{{0, 0.1f, TouchPhase::Began}, {1, 0.5f, TouchPhase::Began}},
                {{0, 0.16f, TouchPhase::Moved}, {1, 0.5f, TouchPhase::Stationary}},
                {{0, x, TouchPhase::Moved}, {1, 0.5f, TouchPhase::Stationary}}};
    }
    // Works on its own copy. The count should not exceed the number of frames, because resize
    // would then append empty ones and Play would step through them.
    static std::vector<Frame> First(std::vector<Frame> frames, std::size_t count) {
        frames.resize(count);
        return frames;
    }
    static std::vector<Frame> Then(std::vector<Frame> frames, const std::vector<Frame>& more) {
        frames.insert(frames.end(), more.begin(), more.end());
        return frames;
    }

    DeveloperPanelSwipeController* swipe = nullptr;
};

TEST_F(SwipeTest, GesturesMoveThePanelThroughItsStates) {
    // Both fingers end at 0, yet the case released at 0.5 still slides on from 0.5: the last
    // dragged position decides, not the place of the lift.
    const Frame liftBoth{{0, 0.0f, TouchPhase::Ended}, {1, 0.0f, TouchPhase::Ended}};
    struct Case {
        const char* name;
        std::vector<Frame> frames;
        State state;
        bool open;
        float shown;
        std::size_t tracked;
    };
    // The middle itself counts as open: 0.4 closes, 0.5 opens. The release frame already makes the
    // first slide step, so 0.5 becomes 0.5 + 0.5 * 0.1267 = 0.5633. Touches are tracked even when
    // they cannot swipe, which is why the hidden cases still expect one or two of them.
    const std::vector<Case> cases = {
        {"one finger from the edge",
         {{{0, 0.1f, TouchPhase::Began}}, {{0, 0.3f, TouchPhase::Moved}}, {{0, 0.6f, TouchPhase::Moved}}},
         State::PanelHidden,
         false,
         0.0f,
         1},
        {"two fingers open the panel at the finger", First(DragFromEdge(0.16f), 2), State::PanelDragging,
         true, 0.16f, 2},
        {"released left of the middle closes at once", Then(DragFromEdge(0.4f), {liftBoth}),
         State::PanelHidden, false, 0.0f, 0},
        {"released at the middle opens and starts sliding", Then(DragFromEdge(0.5f), {liftBoth}),
         State::PanelShowing, true, 0.5f + 0.5f * (7.6f / 60.0f), 0},
        {"lifted one after the other: released only after the second",
         Then(DragFromEdge(0.5f), {{{0, 0.0f, TouchPhase::Ended}, {1, 0.5f, TouchPhase::Stationary}}}),
         State::PanelDragging, true, 0.5f, 1},
        {"a finger starting at 0.2 never swipes",
         {{{0, 0.2f, TouchPhase::Began}, {1, 0.5f, TouchPhase::Began}},
          {{0, 0.6f, TouchPhase::Moved}, {1, 0.5f, TouchPhase::Stationary}},
          {{0, 0.9f, TouchPhase::Moved}, {1, 0.5f, TouchPhase::Stationary}}},
         State::PanelHidden,
         false,
         0.0f,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one panel, so tracked touches, the open state and the device's fingers
        // are cleared before the next gesture; the step then runs one frame without input.
        swipe->ClearTouches();
        panel->Close();
        engine::Input::Device().Reset();
        world.Step();
        Play(c.frames);
        EXPECT_EQ(swipe->state(), c.state);
        EXPECT_EQ(panel->isOpen(), c.open);
        EXPECT_NEAR(Shown(), c.shown, 1e-4f);
        EXPECT_EQ(swipe->trackedTouches().size(), c.tracked);
    }
}

TEST_F(SwipeTest, ReleaseSlidesInByAFixedShareOfTheGapAndSnapsOnceClose) {
    Play(Then(DragFromEdge(0.5f), {{{0, 0.5f, TouchPhase::Ended}, {1, 0.5f, TouchPhase::Ended}}}));
    // The gap after n slide steps is 0.5 * 0.8733^n, and Play has already made the first of them.
    const float keep = 1.0f - 7.6f / 60.0f;  // about 12.7 % of the gap goes each frame
    float gap = 1.0f - Shown();
    EXPECT_NEAR(gap, 0.5f * keep, 1e-4f);
    int frames = 0;
    // The flag stays set while the panel slides; the limit of 100 ends the loop if it never
    // clears.
    while (swipe->endTransition() && frames < 100) {
        world.Step();
        ++frames;
        const float next = 1.0f - Shown();
        if (swipe->endTransition()) {
            EXPECT_NEAR(next / gap, keep, 1e-3f);
            EXPECT_GT(next, 0.05f);
        } else {
            EXPECT_LE(gap * keep, 0.05f + 1e-6f);  // the snap comes with the first step within reach
            EXPECT_EQ(next, 0.0f);
        }
        gap = next;
    }
    // Sixteen steps after the release frame the gap is about 0.050007, just above the 0.05 reach,
    // so the seventeenth step is the one that snaps.
    EXPECT_EQ(frames, 17);
    EXPECT_EQ(swipe->state(), State::PanelShowing);
    EXPECT_TRUE(panel->isOpen());
}

TEST_F(SwipeTest, AShownPanelIsDraggedBackFromItsRightEdge) {
    panel->Toggle();
    // Sliding from 0 needs 23 steps until the gap is within 0.05, so 30 leave the panel at rest.
    world.Step(30);
    ASSERT_EQ(swipe->state(), State::PanelShowing);
    ASSERT_FLOAT_EQ(Shown(), 1.0f);

    // The mirror of the opening drag: the first finger starts at 0.95 and the panel follows it
    // down to 0.3, left of the middle, so the release closes it.
    Play({{{0, 0.95f, TouchPhase::Began}, {1, 0.5f, TouchPhase::Began}},
          {{0, 0.9f, TouchPhase::Moved}, {1, 0.5f, TouchPhase::Stationary}},
          {{0, 0.3f, TouchPhase::Moved}, {1, 0.5f, TouchPhase::Stationary}}});
    EXPECT_EQ(swipe->state(), State::PanelDragging);
    EXPECT_NEAR(Shown(), 0.3f, 1e-4f);
    Play({{{0, 0.3f, TouchPhase::Ended}, {1, 0.5f, TouchPhase::Ended}}});
    EXPECT_EQ(swipe->state(), State::PanelHidden);
    EXPECT_FALSE(panel->isOpen());
}

TEST_F(SwipeTest, ToggleOpensAHiddenPanelSlidingAndClosesAShownOneAtOnce) {
    panel->Toggle();
    // State and console visibility change inside Toggle, while the content first moves on the next
    // step.
    EXPECT_EQ(swipe->state(), State::PanelShowing);
    EXPECT_TRUE(console->IsPanelVisible());
    world.Step();
    EXPECT_NEAR(Shown(), 7.6f / 60.0f, 1e-4f);  // slides from 0
    world.Step(30);
    EXPECT_FLOAT_EQ(Shown(), 1.0f);

    panel->Toggle();
    EXPECT_EQ(swipe->state(), State::PanelHidden);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_FALSE(console->IsPanelVisible());
    EXPECT_FLOAT_EQ(Shown(), 0.0f);
}

TEST_F(SwipeTest, ConsoleHidingItsPanelDropsTheGesture) {
    Play(DragFromEdge(0.3f));
    ASSERT_EQ(swipe->state(), State::PanelDragging);
    console->HidePanel();
    // Checked without a step in between: hiding the console panel must reset the controller within
    // the same call, or the fingers still down would go on dragging.
    EXPECT_EQ(swipe->state(), State::PanelHidden);
    EXPECT_TRUE(swipe->trackedTouches().empty());
    EXPECT_EQ(swipe->currentScaler(), 0.0f);
    EXPECT_EQ(swipe->targetScaler(), 0.0f);
    EXPECT_FALSE(panel->isOpen());
}

// Builds its own scene, because SwipeTest's constructor has already started a panel with the
// settings as they were. The count has to be set before Build.
TEST(SwipeSettings, FingerCountComesFromTheSettings) {
    panel_testing::PanelFixture scene;
    scene.Settings()->swipeFingerCount = 3;
    scene.Build(DevPanelTriggerOption::SwipeController);
    scene.world.Step();
    DeveloperPanelSwipeController* swipe = scene.panel->swipeController();
    const auto frame = [&](std::vector<Finger> fingers) {
        for (const Finger& finger : fingers) scene.Touch(finger.id, finger.x, finger.phase);
        scene.world.Step();
    };
    frame({{0, 0.1f, TouchPhase::Began}, {1, 0.5f, TouchPhase::Began}});
    frame({{0, 0.3f, TouchPhase::Moved}, {1, 0.5f, TouchPhase::Stationary}});
    EXPECT_EQ(swipe->state(), State::PanelHidden);
    // The third finger starts the drag in the frame it lands, although the first one rests now:
    // its earlier way from 0.1 to 0.3 still counts.
    frame(
        {{0, 0.3f, TouchPhase::Stationary}, {1, 0.5f, TouchPhase::Stationary}, {2, 0.7f, TouchPhase::Began}});
    EXPECT_EQ(swipe->state(), State::PanelDragging);
}

}  // namespace
}  // namespace TavikCommon
