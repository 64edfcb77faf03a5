/*
 * Reads and writes the camera drawing switches straight through PlayerPrefs, with no cached copy.
 * The aspect ratios share one integer mask, and each zone has an integer of its own.
 */
#include "game/devtools/camera_settings.h"

#include "engine/io/player_prefs.h"

namespace {

constexpr std::int32_t kShowSafeZoneDefault = 1;
constexpr std::int32_t kShowUnsafeZoneDefault = 0;

// Negative indices wrap too, as a shift count is masked to the mask's width.
std::int32_t BitOf(int aspectRatioIndex) {
    // Index 32 becomes 0 and index -1 becomes 31. The shift is done on an unsigned 1, so that
    // reaching the top bit does not overflow a signed value.
    return static_cast<std::int32_t>(std::uint32_t{1}
                                     << (aspectRatioIndex & (CameraSettings::kAspectRatioBits - 1)));
}

}  // namespace

std::int32_t CameraSettings::ShowAspectRatios() {
    return engine::PlayerPrefs::GetInt(kShowAspectRatiosKey, 0);
}

void CameraSettings::SetShowAspectRatios(std::int32_t mask) {
    engine::PlayerPrefs::SetInt(kShowAspectRatiosKey, mask);
}

bool CameraSettings::ShowAspectRatio(int aspectRatioIndex) {
    return (ShowAspectRatios() & BitOf(aspectRatioIndex)) > 0;
}

void CameraSettings::SetShowAspectRatio(bool show, int aspectRatioIndex) {
    // The whole mask is read, changed and written back: from 5, setting index 1 stores 7 and
    // clearing index 2 stores 1.
    const std::int32_t mask = ShowAspectRatios();
    const std::int32_t bit = BitOf(aspectRatioIndex);
    SetShowAspectRatios(show ? (mask | bit) : (mask & ~bit));
}

bool CameraSettings::ShowSafeZone() {
    return engine::PlayerPrefs::GetInt(kShowSafeZoneKey, kShowSafeZoneDefault) != 0;
}

void CameraSettings::SetShowSafeZone(bool show) {
    engine::PlayerPrefs::SetInt(kShowSafeZoneKey, show ? 1 : 0);
}

bool CameraSettings::ShowUnsafeZone() {
    return engine::PlayerPrefs::GetInt(kShowUnsafeZoneKey, kShowUnsafeZoneDefault) != 0;
}

void CameraSettings::SetShowUnsafeZone(bool show) {
    engine::PlayerPrefs::SetInt(kShowUnsafeZoneKey, show ? 1 : 0);
}
