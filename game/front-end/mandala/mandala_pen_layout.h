#pragma once
// MandalaPenLayout: how one pen draws its follower's path: the line at all, over the visible window or
// the whole line, every n-th input point, how wide, and when its star and line go at completion.

#include <cstdint>

#include "engine/reflect/enum_names.h"

struct MandalaPenLayout {
    enum class HideTiming : std::int32_t { Never = 0, OnComplete = 1, OnCompleteRelease = 2 };

    bool showLine = true;
    /// Shows the attract pulse, and lets touches near the pen drive the mandala.
    bool showTouchAttractPulse = true;
    /// Draws the whole line instead of the visible window.
    bool showEntireLineHistory = false;
    /// Multiplies the line renderer's start and end widths once, at set-up.
    float lineWidthMultiplier = 1.0f;
    HideTiming hideStar = HideTiming::Never;
    HideTiming hideLine = HideTiming::Never;
    /// Draws every n-th input point; below 1 counts as 1.
    std::int32_t inputToLineStride = 1;
    /// Star size while drawing.
    float starScale = 1.0f;
    /// Star size once complete.
    float starCompleteScale = 2.0f;

    bool operator==(const MandalaPenLayout&) const = default;
};

template <>
struct engine::EnumNames<MandalaPenLayout::HideTiming> {
    static constexpr engine::EnumName values[] = {{"Never", 0}, {"OnComplete", 1}, {"OnCompleteRelease", 2}};
};
