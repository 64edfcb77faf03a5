// The host's window under SDL's offscreen video driver (no display needed): mouse events pushed
// through SDL's queue reach the engine's input device as one touch, mapped from window to screen
// pixels; the window shows the frame buffer; a quit or Escape ends the host's run cleanly.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/tests/host_run.h"
#include "app/window/letterbox.h"
#include "app/window/sdl_window.h"
#include "engine/input/input_device.h"
#include "engine/render/frame_buffer.h"
#include "testkit/test_world.h"

namespace {

using engine::TouchPhase;
using engine::Vector2;

using hosttest::ContentFolder;

// SDL reads SDL_VIDEODRIVER when its video system starts, so it is set before each test body opens
// a window; the final 1 overwrites a value the environment already has.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
};

// Only queues the event: the device learns of it when the window's PumpEvents runs. The position
// is in window pixels, y down from the top.
void PushButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void PushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// Fit scales by the tighter side and centres the image. At 400 x 400 the height decides: 400 /
// 1920 makes 1080 into 225, and half of the spare 175 is 87.5, cut to 87. At 540 x 1200 the width
// decides: half scale gives 960 rows and bars of 120.
TEST(Letterbox, FitsThePortraitScreenWithBarsOnTheSpareSides) {
    struct Case {
        const char* name;
        int windowWidth, windowHeight;
        app::Letterbox expected;
    };
    const Case cases[] = {
        {"wide window: bars left and right", 400, 400, {87, 0, 225, 400, 1080, 1920}},
        {"tall window: bars above and below", 540, 1200, {0, 120, 540, 960, 1080, 1920}},
        {"the screen's own shape: no bars", 540, 960, {0, 0, 540, 960, 1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const app::Letterbox box = app::Letterbox::Fit(c.windowWidth, c.windowHeight, 1080, 1920);
        EXPECT_EQ(c.expected.x, box.x);
        EXPECT_EQ(c.expected.y, box.y);
        EXPECT_EQ(c.expected.width, box.width);
        EXPECT_EQ(c.expected.height, box.height);
    }
}

// Screen 1080 x 1920 in a 400 x 400 window: the image is 225 x 400 at x 87, 4.8 screen pixels a window
// pixel, and window y runs down while screen y runs up.
TEST_F(WindowTest, TheLeftButtonIsOneTouchThroughItsPhasesAtScreenPositions) {
    testkit::TestWorld world;
    std::string error;
    auto window = app::SdlWindow::Open(1080, 1920, error, 400, 400);
    ASSERT_NE(window, nullptr) << error;
    ASSERT_EQ(400, window->windowWidth());
    // Takes the middle of the window pixel, hence the half. For (199, 200), x is (199.5 - 87) *
    // 4.8 = 540 and y is 1920 - 200.5 * 4.8 = 957.6.
    const auto screenOf = [](float wx, float wy) {
        return Vector2((wx + 0.5f - 87.0f) * 4.8f, 1920.0f - (wy + 0.5f) * 4.8f);
    };
    engine::InputDevice device;
    engine::InputFrame frame;
    // One frame of input: queue the events, let the window hand them to the device, then take the
    // frame's snapshot. PumpEvents returning true means no quit was asked for.
    const auto step = [&](auto push) {
        push();
        EXPECT_TRUE(window->PumpEvents(device));
        device.Snapshot(1.0f / 60.0f, frame);
    };
    struct Expected {
        const char* name;
        TouchPhase phase;
        Vector2 position;
    };
    // A failed ASSERT leaves just this lambda, which is enough to keep touches[0] from being read
    // when the list is empty.
    const auto expectTouch = [&](const Expected& e) {
        SCOPED_TRACE(e.name);
        ASSERT_EQ(1u, frame.touches.size());
        EXPECT_EQ(0, frame.touches[0].fingerId);
        EXPECT_EQ(e.phase, frame.touches[0].phase);
        EXPECT_NEAR(e.position.x, frame.touches[0].position.x, 0.01f);
        EXPECT_NEAR(e.position.y, frame.touches[0].position.y, 0.01f);
    };

    step([] { PushButton(true, 199, 200); });
    expectTouch({"press", TouchPhase::Began, screenOf(199, 200)});
    step([] {
        PushMotion(205, 120);
        PushMotion(220, 50);  // one frame's movements come to the last one
    });
    expectTouch({"drag", TouchPhase::Moved, screenOf(220, 50)});
    EXPECT_NEAR(screenOf(220, 50).x, frame.pointerPosition.x, 0.01f) << "the pointer follows the mouse";
    // No events this frame: the button is still down, so the touch goes on, Stationary at its last
    // place.
    step([] {});
    expectTouch({"hold", TouchPhase::Stationary, screenOf(220, 50)});
    step([] { PushButton(false, 220, 50); });
    expectTouch({"release", TouchPhase::Ended, screenOf(220, 50)});
    step([] {});
    EXPECT_TRUE(frame.touches.empty());

    // Press and release arrive in one frame, yet a touch has one phase a frame, so the release is
    // held over to the next snapshot.
    step([] {
        PushButton(true, 150, 300);
        PushButton(false, 150, 300);
    });
    expectTouch({"quick click, first frame", TouchPhase::Began, screenOf(150, 300)});
    step([] {});
    expectTouch({"quick click, next frame", TouchPhase::Ended, screenOf(150, 300)});

    // Inputs that must not become touches: x 20 lies left of the image's edge at 87, and the right
    // button, the wheel and the space key are reported elsewhere in the frame.
    step([] {
        PushButton(true, 20, 200);  // on the bar beside the image
        PushButton(true, 199, 200, SDL_BUTTON_RIGHT);
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        // The whole-number wheel.y stays zero, so the expected 2 can only come from preciseY.
        wheel.wheel.preciseY = 2.0f;
        SDL_PushEvent(&wheel);
        PushKey(SDLK_SPACE, true);
    });
    EXPECT_TRUE(frame.touches.empty()) << "a press off the image is no touch";
    EXPECT_TRUE(frame.held.test(static_cast<std::size_t>(engine::PointerButtonKey(1))));
    EXPECT_FLOAT_EQ(2.0f, frame.scrollDelta.y);
    EXPECT_TRUE(frame.down.test(static_cast<std::size_t>(engine::KeyCode::Space)));
    PushButton(false, 20, 200);

    PushKey(SDLK_ESCAPE, true);
    EXPECT_FALSE(window->PumpEvents(device)) << "Escape quits";
}

TEST_F(WindowTest, TheWindowShowsTheFrameBufferLetterboxed) {
    testkit::TestWorld world;
    // The window is 50 x 50 for a 30 x 50 frame, so the image is shown at scale 1 and pixels can
    // be compared exactly.
    constexpr int kWidth = 30, kHeight = 50;
    std::string error;
    auto window = app::SdlWindow::Open(kWidth, kHeight, error, kWidth + 20, kHeight);
    ASSERT_NE(window, nullptr) << error;
    engine::FrameBuffer frame(kWidth, kHeight, false);
    // Each pixel gets a colour of its own, so a shift or a flip shows; the largest values, 29 * 8
    // = 232 and 49 * 5 = 245, still fit a byte.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            frame.SetPixel(x, y,
                           engine::Color32(static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 5),
                                           200, 255));
    std::vector<engine::Color32> shown;
    window->Present(frame, &shown);
    ASSERT_EQ(static_cast<std::size_t>((kWidth + 20) * kHeight), shown.size());
    // Counted rather than expected one by one, so a wrong picture gives one failure, not up to
    // 2500.
    int differing = 0;
    for (int row = 0; row < kHeight; ++row) {
        for (int column = 0; column < kWidth + 20; ++column) {
            const engine::Color32 at = shown[static_cast<std::size_t>(row * (kWidth + 20) + column)];
            // Ten pixels of bar each side; the window's top row is the frame's last.
            const bool inImage = column >= 10 && column < 10 + kWidth;
            const engine::Color32 expected =
                inImage ? frame.GetPixel(column - 10, kHeight - 1 - row) : engine::Color32(0, 0, 0, 255);
            differing += at == expected ? 0 : 1;
        }
    }
    EXPECT_EQ(0, differing) << "window pixels that differ from the frame buffer";
}

// Each case runs the host with a window and queues its event from the per-frame callback at frame
// 3; the host must take it before another frame is reported, so the last frame stays 3.
TEST_F(WindowTest, AQuitOrEscapeEndsTheHostsRunWithExitCodeZero) {
    struct Case {
        const char* name;
        void (*push)();
    };
    const Case cases[] = {
        {"window closed",
         [] {
             SDL_Event quit{};
             quit.type = SDL_QUIT;
             SDL_PushEvent(&quit);
         }},
        {"Escape", [] { PushKey(SDLK_ESCAPE, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TestWorld run;
        app::HostOptions options;
        options.scene = "scenes/Sample.json";
        options.content = ContentFolder();
        options.data = (run.dataFolder() / "data").string();
        options.window = true;
        int lastFrame = -1;
        bool drawnEveryFrame = true;
        const hosttest::HostRun host = hosttest::RunHostForReport(options, [&](int frame, bool drawn) {
            lastFrame = frame;
            drawnEveryFrame = drawnEveryFrame && drawn;
            if (frame == 3) c.push();
        });
        EXPECT_EQ(0, host.exitCode);
        EXPECT_EQ(3, lastFrame) << "the run ends at the frame after the event";
        EXPECT_TRUE(drawnEveryFrame);
    }
}

}  // namespace
