/*
 * Applies anti-aliasing, resolution and frame rate to the engine, and stores a choice only through
 * the SetAndSave methods. Init runs once at start and goes through the plain setters, so applying
 * a default never writes it to the preferences. Every resolution request picks from
 * GetValidResolutions, which builds its list afresh from the display's modes, or from the current
 * screen size when no mode qualifies. SetResolution is the single place where a size reaches the
 * screen.
 */
#include "qn-common/Performance/performance_settings.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/quality_settings.h"
#include "engine/core/screen.h"
#include "engine/io/application.h"
#include "engine/io/player_prefs.h"
#include "qn-common/Performance/common_player_prefs.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

namespace QNCommon {

namespace {

// Both sides must match in order: 1280 by 720 and 720 by 1280 are different sizes.
bool Contains(const std::vector<PerformanceSettings::Resolution>& list, PerformanceSettings::Resolution r) {
    return std::find(list.begin(), list.end(), r) != list.end();
}

}  // namespace

PerformanceSettings& PerformanceSettings::Instance() {
    static PerformanceSettings s_instance;
    return s_instance;
}

int PerformanceSettings::currentAALevel() const {
    return engine::QualitySettings::antiAliasing();
}

void PerformanceSettings::Init(int defaultAALevel, int defaultFrameRate) {
    if (_isInitialised) return;
    using engine::PlayerPrefs;
    int antiAliasing = defaultAALevel;
    int frameRate = defaultFrameRate;
    // Only screens with a pointer offer these settings, so only they read what was stored.
    if (TavikCommon::OrientationOverrideManager::IsLandscape()) {
        // An absent key leaves the caller's default in place.
        if (PlayerPrefs::HasKey(CommonPlayerPrefs::ANTI_ALIASING))
            antiAliasing = PlayerPrefs::GetInt(CommonPlayerPrefs::ANTI_ALIASING);
        SetAntiAliasingLevel(antiAliasing);
        // Half a stored size is useless, so both keys must exist. The result is ignored, since a
        // refused size leaves the check below to deal with whatever the screen has.
        if (PlayerPrefs::HasKey(CommonPlayerPrefs::RESOLUTION_X) &&
            PlayerPrefs::HasKey(CommonPlayerPrefs::RESOLUTION_Y))
            TrySetResolution(PlayerPrefs::GetInt(CommonPlayerPrefs::RESOLUTION_X),
                             PlayerPrefs::GetInt(CommonPlayerPrefs::RESOLUTION_Y));
        ConstrainResolution();
        if (PlayerPrefs::HasKey(CommonPlayerPrefs::FRAME_RATE))
            frameRate = PlayerPrefs::GetInt(CommonPlayerPrefs::FRAME_RATE);
    } else {
        SetAntiAliasingLevel(antiAliasing);
        ConstrainResolution();
    }
    SetFrameRate(frameRate);
    _isInitialised = true;
}

void PerformanceSettings::SetAntiAliasingLevel(int antiAliasingLevel) {
    engine::QualitySettings::SetAntiAliasing(antiAliasingLevel);
}

void PerformanceSettings::SetAndSaveAntiAliasingLevel(int antiAliasingLevel) {
    SetAntiAliasingLevel(antiAliasingLevel);
    engine::PlayerPrefs::SetInt(CommonPlayerPrefs::ANTI_ALIASING, antiAliasingLevel);
}

// False has two causes: the size is not offered, or it was requested but the screen does not
// report it straight afterwards.
bool PerformanceSettings::TrySetResolution(int width, int height) {
    const Resolution wanted{width, height};
    if (!Contains(GetValidResolutions(MIN_RESOLUTION), wanted)) return false;
    return SetResolution(wanted);
}

void PerformanceSettings::SetAndSaveResolution(Resolution resolution) {
    // Leaving early keeps the previously stored pair intact, so the next start does not retry a
    // size that was not confirmed.
    if (!TrySetResolution(resolution.width, resolution.height)) return;
    engine::PlayerPrefs::SetInt(CommonPlayerPrefs::RESOLUTION_X, resolution.width);
    engine::PlayerPrefs::SetInt(CommonPlayerPrefs::RESOLUTION_Y, resolution.height);
}

void PerformanceSettings::SetFrameRate(int value) {
    engine::Application::SetTargetFrameRate(value);
}

void PerformanceSettings::SetAndSaveFrameRate(int value) {
    SetFrameRate(value);
    engine::PlayerPrefs::SetInt(CommonPlayerPrefs::FRAME_RATE, value);
}

std::vector<PerformanceSettings::Resolution> PerformanceSettings::GetValidResolutions(int minResolution) {
    std::vector<Resolution> list;
    for (const engine::Resolution& mode : engine::Screen::resolutions()) {
        const Resolution size{mode.width, mode.height};
        // Modes that differ only in refresh rate are one size.
        if (std::min(size.width, size.height) < minResolution || Contains(list, size)) continue;
        list.push_back(size);
    }
    // The fallbacks run only when no display mode is large enough.
    if (!list.empty()) return list;
    const Resolution screen{engine::Screen::width(), engine::Screen::height()};
    FindDivisibleResolutions(list, screen, minResolution);
    if (!list.empty()) return list;
    // Added even when below the minimum, so the returned list is never empty.
    list.push_back(screen);
    return list;
}

void PerformanceSettings::FindDivisibleResolutions(std::vector<Resolution>& validResolutions,
                                                   Resolution screenResolution, int minResolution) {
    const int w = screenResolution.width;
    const int h = screenResolution.height;
    // Halving stops at the first divisor of both sides, or at 1. For 1366 by 768, 8 and 4 fail on
    // the width and 2 fits, giving 683 by 384 and the full size. For 1920 by 1080, 8 fits; steps 1
    // and 2 have heights 135 and 270, under a minimum of 320, so the list starts at 720 by 405.
    // Both divisions are exact, which keeps the aspect ratio.
    int d = 8;
    while (d > 1 && (w % d != 0 || h % d != 0)) d /= 2;
    for (int k = 1; k <= d; ++k) {
        const Resolution size{k * w / d, k * h / d};
        if (std::min(size.width, size.height) >= minResolution) validResolutions.push_back(size);
    }
}

std::array<PerformanceSettings::AALevel, 4> PerformanceSettings::GetAvailableAntiAliasingLevels() const {
    return {AALevel::_0, AALevel::_2, AALevel::_4, AALevel::_8};
}

int PerformanceSettings::GetCurrentResolutionIdx(const std::vector<Resolution>& resolutions) {
    const int screenWidth = engine::Screen::width();
    const int screenHeight = engine::Screen::height();
    int best = -1;
    int bestWidth = 0;
    int bestHeight = 0;
    for (std::size_t i = 0; i < resolutions.size(); ++i) {
        const int dw = std::abs(resolutions[i].width - screenWidth);
        const int dh = std::abs(resolutions[i].height - screenHeight);
        // Height only breaks ties in width. On a 1280 by 720 screen, entries 1280 by 800 and 1280
        // by 720 both differ by 0 in width, and the second wins with 0 against 80 in height.
        // Strict comparisons keep the earlier of equal entries.
        if (best < 0 || dw < bestWidth || (dw == bestWidth && dh < bestHeight)) {
            best = static_cast<int>(i);
            bestWidth = dw;
            bestHeight = dh;
        }
    }
    return best;
}

bool PerformanceSettings::IsAcceptableResolution(int width, int height, int minResolution) {
    return std::min(width, height) >= minResolution;
}

// A screen that already meets the minimum is left alone, even if its size is not among the offered
// ones.
void PerformanceSettings::ConstrainResolution() {
    if (std::min(engine::Screen::width(), engine::Screen::height()) < MIN_RESOLUTION)
        SetNearestResolution(engine::Screen::height());
}

bool PerformanceSettings::SetResolution(Resolution resolution) {
    // Passes the current full-screen mode back, so changing the size does not switch between
    // window and full screen.
    engine::Screen::SetResolution(resolution.width, resolution.height, engine::Screen::fullScreenMode());
    return engine::Screen::width() == resolution.width && engine::Screen::height() == resolution.height;
}

// Compares heights only; among entries equally near, the first listed wins. For height 300,
// entries of 360 and 480 are 60 and 180 away, so 360 is taken. A 0 by 0 size stands for nothing
// chosen yet.
void PerformanceSettings::SetNearestResolution(int height) {
    Resolution nearest;
    int bestDistance = 0;
    for (const Resolution& r : GetValidResolutions(MIN_RESOLUTION)) {
        const int distance = std::abs(r.height - height);
        if (nearest == Resolution{} || distance < bestDistance) {
            nearest = r;
            bestDistance = distance;
        }
    }
    if (!(nearest == Resolution{})) SetResolution(nearest);
}

}  // namespace QNCommon
