#pragma once
// Screen: the facts of the display the game draws to, set by the host (and by tests) and read by the
// game: pixel size, density, safe area, cut-outs, orientation, refresh rate and full-screen state.
//
// Size policy: SetResolution applies AT ONCE. width() and height() read the new size when the call
// returns, and the resolution-changed listeners (cameras, canvases) have already run inside it, so
// a caller may compare the size it asked for with the size the screen shows. A size of 0 or less
// is refused with an error line and nothing changes; the screen is never 0 pixels wide or high.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/math/rect.h"

namespace engine {

/// Numbers as data stores them.
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

enum class FullScreenMode {
    ExclusiveFullScreen = 0,
    FullScreenWindow = 1,
    MaximizedWindow = 2,
    Windowed = 3
};

/// Values for Screen::SetSleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

/// A refresh rate as a ratio, because displays run at rates such as 60000/1001.
struct RefreshRate {
    std::uint32_t numerator = 60;
    std::uint32_t denominator = 1;
    /// Hertz; 0 for a zero denominator.
    double value() const { return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator; }
    bool operator==(const RefreshRate&) const = default;
};

struct Resolution {
    int width = 0;
    int height = 0;
    RefreshRate refreshRateRatio;
    bool operator==(const Resolution&) const = default;
};

class Screen {
  public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    /// Dots per inch; 0 when the device does not say.
    static float dpi();
    /// Pixels from the bottom-left; the whole screen unless the host set one.
    static Rect safeArea();
    /// Display cut-outs in pixels, in the device's order; empty on most screens.
    static std::span<const Rect> cutouts();
    static ScreenOrientation orientation();
    /// Seconds, or SleepTimeout::NeverSleep / SystemSetting. Recorded only: nothing sleeps.
    static int sleepTimeout();
    /// The current size with the display's refresh rate.
    static Resolution currentResolution();
    /// The display's full-screen modes, in the display's order (one mode may appear at several rates).
    static std::span<const Resolution> resolutions();
    /// Any mode but Windowed. A phone starts in FullScreenWindow.
    static bool fullScreen();
    static FullScreenMode fullScreenMode();

    // Game-side settings.
    static void SetOrientation(ScreenOrientation orientation);
    static void SetSleepTimeout(int timeout);
    /// The full-screen rule of SetResolution, at the current size.
    static void SetFullScreen(bool fullScreen);
    static void SetFullScreenMode(FullScreenMode mode);
    /// Applies the size at once (see the policy above). Full-screen on keeps a full-screen mode already
    /// in use and otherwise takes FullScreenWindow; off is Windowed.
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetResolution(int width, int height, FullScreenMode mode);

    // Host and test controls.
    /// The device changed size (rotation, window resize). Same policy as SetResolution.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(const Rect& area);
    /// Back to the default: the safe area follows the whole screen.
    static void ClearSafeArea();
    static void SetCutouts(std::vector<Rect> cutouts);
    static void SetRefreshRate(RefreshRate rate);
    static void SetResolutions(std::vector<Resolution> modes);

    using ListenerId = std::uint64_t;  ///< 0 names no listener
    /// Called with the new size whenever it changes, in the order added. A notice walks the list as
    /// it stood when the notice began: a listener may remove itself (or add others) mid-call, and
    /// the rest of the walk still runs; the change shows from the next notice.
    static ListenerId AddResolutionChangedListener(std::function<void(int width, int height)> listener);
    static void RemoveResolutionChangedListener(ListenerId id);

    static void ResetForTests();
};

}  // namespace engine
