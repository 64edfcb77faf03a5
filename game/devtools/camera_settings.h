#pragma once
// CameraSettings: the developer switches of the camera targets' editor drawing. Like DebugSettings,
// each is an integer preference read on every query, so the developer panel's changes show at once;
// the safe-zone outline is the one switch on by default.

#include <cstdint>
#include <string_view>

class CameraSettings {
  public:
    static constexpr std::string_view kShowAspectRatiosKey = "Varrow_ShowAspectRatios";
    static constexpr std::string_view kShowSafeZoneKey = "Varrow_ShowSafeZone";
    static constexpr std::string_view kShowUnsafeZoneKey = "Varrow_ShowUnsafeZone";
    /// Screen-shape indices wrap at the mask's width.
    static constexpr int kAspectRatioBits = 32;

    /// Bit i shows the frame of the camera service's screen shape i; 0 when never set.
    static std::int32_t ShowAspectRatios();
    static void SetShowAspectRatios(std::int32_t mask);
    /// Whether shape `aspectRatioIndex` (taken modulo 32) is shown: its bit of the mask, read as a
    /// signed value, is above 0. SO BIT 31 NEVER SHOWS, even when set.
    static bool ShowAspectRatio(int aspectRatioIndex);
    /// Sets or clears one bit (index modulo 32), leaving the others.
    static void SetShowAspectRatio(bool show, int aspectRatioIndex);

    /// On (not 0) when never set.
    static bool ShowSafeZone();
    static void SetShowSafeZone(bool show);
    /// Off when never set.
    static bool ShowUnsafeZone();
    static void SetShowUnsafeZone(bool show);
};
