/*
 * Holds the display's facts in one process-wide state that the static Screen methods read and
 * write; nothing here drives a real display. Both ways to change the size, SetResolution and
 * SetSize, pass through ValidSize and then ApplySize, which stores the new size before it calls
 * the listeners. The other setters only store their value, so a change of mode, orientation or
 * density reaches readers when they next ask.
 */
#include "engine/core/screen.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/threading/copy_on_write_list.h"

namespace engine {
namespace {

// A phone reports one mode: its own screen.
std::vector<Resolution> DefaultModes() {
    // With the header's defaults this is one mode of 1080 x 1920 at 60/1 Hz.
    return {Resolution{Screen::kDefaultWidth, Screen::kDefaultHeight, RefreshRate{}}};
}

struct State {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = 0.0f;
    std::optional<Rect> safeArea;  ///< empty: the whole screen, whatever its size
    std::vector<Rect> cutouts;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    int sleepTimeout = SleepTimeout::SystemSetting;
    RefreshRate refreshRate;
    std::vector<Resolution> modes = DefaultModes();
    FullScreenMode mode = FullScreenMode::FullScreenWindow;
    CopyOnWriteList<std::function<void(int, int)>> listeners;
};

// The state is built on the first call, so static initialisers in other source files can use
// Screen whatever order they run in.
State& S() {
    static State s;
    return s;
}

bool ValidSize(int width, int height, const char* caller) {
    if (width > 0 && height > 0) return true;
    Log::Error(std::string("Screen.") + caller + ": refused size " + std::to_string(width) + " x " +
               std::to_string(height) + "; both sides must be at least 1 pixel");
    return false;
}

void ApplySize(int width, int height) {
    auto& s = S();
    // An unchanged size stops here, so a SetResolution call that changes only the mode stores the
    // mode and notifies no listener.
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    s.listeners.Invoke(width, height);
}

// Asking for full screen while in MaximizedWindow keeps MaximizedWindow; asking while Windowed
// gives FullScreenWindow. Only reads the state, so callers decide when the result is stored.
FullScreenMode ModeFor(bool fullScreen) {
    if (!fullScreen) return FullScreenMode::Windowed;
    const auto current = S().mode;
    return current == FullScreenMode::Windowed ? FullScreenMode::FullScreenWindow : current;
}

}  // namespace

int Screen::width() {
    return S().width;
}
int Screen::height() {
    return S().height;
}
float Screen::dpi() {
    return S().dpi;
}

// Without a host value the rectangle is worked out on each call, so it follows size changes. An
// area that was set keeps its pixels when the size changes, until the host sets another or clears
// it.
Rect Screen::safeArea() {
    const auto& s = S();
    if (s.safeArea) return *s.safeArea;
    return Rect{0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

// The span looks into the stored vector, so it must not be kept across SetCutouts or
// ResetForTests.
std::span<const Rect> Screen::cutouts() {
    return S().cutouts;
}
ScreenOrientation Screen::orientation() {
    return S().orientation;
}
int Screen::sleepTimeout() {
    return S().sleepTimeout;
}

Resolution Screen::currentResolution() {
    const auto& s = S();
    return Resolution{s.width, s.height, s.refreshRate};
}

std::span<const Resolution> Screen::resolutions() {
    return S().modes;
}
bool Screen::fullScreen() {
    return S().mode != FullScreenMode::Windowed;
}
FullScreenMode Screen::fullScreenMode() {
    return S().mode;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    S().orientation = orientation;
}
void Screen::SetSleepTimeout(int timeout) {
    S().sleepTimeout = timeout;
}
void Screen::SetFullScreen(bool fullScreen) {
    S().mode = ModeFor(fullScreen);
}
void Screen::SetFullScreenMode(FullScreenMode mode) {
    S().mode = mode;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    SetResolution(width, height, ModeFor(fullScreen));
}

void Screen::SetResolution(int width, int height, FullScreenMode mode) {
    // Checked before the mode is written, so a refused size leaves the mode alone as well.
    if (!ValidSize(width, height, "SetResolution")) return;
    // The mode is in place before listeners hear of the size, so they read a consistent screen.
    S().mode = mode;
    ApplySize(width, height);
}

void Screen::SetSize(int width, int height) {
    if (ValidSize(width, height, "SetSize")) ApplySize(width, height);
}
void Screen::SetDpi(float dpi) {
    S().dpi = dpi;
}
void Screen::SetSafeArea(const Rect& area) {
    S().safeArea = area;
}
void Screen::ClearSafeArea() {
    S().safeArea.reset();
}
void Screen::SetCutouts(std::vector<Rect> cutouts) {
    S().cutouts = std::move(cutouts);
}
void Screen::SetRefreshRate(RefreshRate rate) {
    S().refreshRate = rate;
}
// The list is stored as given, even when empty, and has no effect on the current size or rate.
void Screen::SetResolutions(std::vector<Resolution> modes) {
    S().modes = std::move(modes);
}

Screen::ListenerId Screen::AddResolutionChangedListener(std::function<void(int width, int height)> listener) {
    return S().listeners.Add(std::move(listener));
}

void Screen::RemoveResolutionChangedListener(ListenerId id) {
    S().listeners.Remove(id);
}

void Screen::ResetForTests() {
    // Fields are written directly, not through ApplySize, so resetting notifies nobody. The values
    // repeat State's initialisers, so a field added there needs a line here too.
    auto& s = S();
    s.listeners.Clear();
    s.width = kDefaultWidth;
    s.height = kDefaultHeight;
    s.dpi = 0.0f;
    s.safeArea.reset();
    s.cutouts.clear();
    s.orientation = ScreenOrientation::Portrait;
    s.sleepTimeout = SleepTimeout::SystemSetting;
    s.refreshRate = RefreshRate{};
    s.modes = DefaultModes();
    s.mode = FullScreenMode::FullScreenWindow;
}

}  // namespace engine
