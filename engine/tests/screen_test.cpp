// Screen: default facts, size changes and their notices, and the set-resolution policy.

#include "engine/core/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testkit/log_capture.h"

using namespace engine;

namespace {

// Screen keeps its state in statics, so it is reset on both sides of each test and no size, mode
// or safe area carries over. The log member is built before the constructor body and destroyed
// after the destructor body, so it covers both resets.
class ScreenTest : public ::testing::Test {
  protected:
    ScreenTest() { Screen::ResetForTests(); }
    ~ScreenTest() override { Screen::ResetForTests(); }

    testkit::LogCapture log;
};

TEST_F(ScreenTest, StartsAsAPortraitPhoneScreen) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    const Rect safe = Screen::safeArea();
    EXPECT_EQ(safe.x, 0.0f);
    EXPECT_EQ(safe.width, 1080.0f);
    EXPECT_EQ(safe.height, 1920.0f);
    EXPECT_TRUE(Screen::cutouts().empty());
    EXPECT_TRUE(Screen::fullScreen());
    ASSERT_EQ(Screen::resolutions().size(), 1u);
    EXPECT_EQ(Screen::resolutions()[0], Screen::currentResolution());

    // The rate is a fraction, 60000 / 1001, or about 59.94. A zero denominator gives 0 instead of
    // a division.
    Screen::SetRefreshRate({60000, 1001});
    EXPECT_NEAR(Screen::currentResolution().refreshRateRatio.value(), 59.94, 1e-3);
    EXPECT_EQ((RefreshRate{60, 0}).value(), 0.0);
}

TEST_F(ScreenTest, SizeChangeNotifiesListenersInOrderOnlyWhenTheSizeChanges) {
    std::vector<std::string> heard;
    Screen::AddResolutionChangedListener([&](int w, int h) {
        // Listeners read the new size from the screen itself too.
        EXPECT_EQ(Screen::width(), w);
        heard.push_back("a " + std::to_string(w) + "x" + std::to_string(h));
    });
    Screen::AddResolutionChangedListener([&](int w, int h) { heard.push_back("b " + std::to_string(w)); });

    Screen::SetSize(1920, 1080);
    // Repeats the current size, so each listener is expected only once in the list, in order of
    // registration.
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(heard, (std::vector<std::string>{"a 1920x1080", "b 1920"}));
    EXPECT_EQ(Screen::currentResolution().width, 1920);

    // An unset safe area follows the screen; a set one stays as the host gave it.
    EXPECT_EQ(Screen::safeArea().width, 1920.0f);
    Screen::SetSafeArea({0.0f, 80.0f, 1920.0f, 900.0f});
    // The set area is now wider than the screen, 1920 against 1280, and is still returned
    // unclipped.
    Screen::SetSize(1280, 720);
    EXPECT_EQ(Screen::safeArea().y, 80.0f);
    EXPECT_EQ(Screen::safeArea().width, 1920.0f);
    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::safeArea().width, 1280.0f);
}

TEST_F(ScreenTest, ListenerRemovingItselfMidCallKeepsTheNextCalled) {
    std::vector<int> calls;
    // Declared ahead of the lambda, which captures it by reference: the id is known only once the
    // add call has returned, and is read later, when the notice runs.
    Screen::ListenerId second = 0;
    Screen::AddResolutionChangedListener([&](int, int) { calls.push_back(1); });
    second = Screen::AddResolutionChangedListener([&](int, int) {
        calls.push_back(2);
        Screen::RemoveResolutionChangedListener(second);
    });
    Screen::AddResolutionChangedListener([&](int, int) { calls.push_back(3); });

    Screen::SetSize(720, 1280);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    calls.clear();
    // Must differ from the size before it, or no notice would be sent and the list would stay
    // empty.
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(ScreenTest, SetResolutionShowsTheSizeAtOnceAndKeepsTheFullScreenMode) {
    Screen::SetFullScreenMode(FullScreenMode::ExclusiveFullScreen);
    int seenWidth = 0;
    // Starts as a mode the test does not expect, so a listener that never ran would be noticed.
    FullScreenMode seenMode = FullScreenMode::Windowed;
    Screen::AddResolutionChangedListener([&](int, int) {
        seenWidth = Screen::width();
        seenMode = Screen::fullScreenMode();
    });

    // Passes true while already in exclusive mode, which must keep that mode and not switch to
    // FullScreenWindow.
    Screen::SetResolution(810, 1440, Screen::fullScreen());
    EXPECT_EQ(Screen::width(), 810);
    EXPECT_EQ(Screen::height(), 1440);
    EXPECT_EQ(seenWidth, 810);
    EXPECT_EQ(seenMode, FullScreenMode::ExclusiveFullScreen);

    Screen::SetResolution(540, 960, false);
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::Windowed);
    // Coming from windowed mode, true selects FullScreenWindow; the earlier exclusive mode is not
    // restored. The size is unchanged here, yet the mode still changes.
    Screen::SetResolution(540, 960, true);
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::FullScreenWindow);
}

TEST_F(ScreenTest, EmptySizesAreRefusedWithoutANotice) {
    log.ExpectError("refused size");
    int notices = 0;
    Screen::AddResolutionChangedListener([&](int, int) { ++notices; });
    // Leaves full screen first, so that the refused call below, which asks for true, would show if
    // it changed the mode.
    Screen::SetFullScreen(false);

    Screen::SetSize(0, 1920);
    // One bad dimension is enough for refusal, even though the width of 720 is valid.
    Screen::SetResolution(720, -1, true);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_FALSE(Screen::fullScreen());  // a refused request changes nothing at all
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "refused size"), 2);
}

}  // namespace
