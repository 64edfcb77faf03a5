#pragma once
// ColorUtil: a fixed debug palette of nine colours (child-marker regions, navigation sound gizmos).

#include <array>
#include <cstddef>

#include "engine/math/color.h"

class ColorUtil {
  public:
    static constexpr std::size_t kColorCount = 9;

    /// Blue, red, green, yellow, cyan, magenta, grey, white, black, as 8-bit colours.
    static const std::array<engine::Color32, kColorCount>& colors();

    /// colors()[index modulo 9]. A negative index logs an error and wraps the same way.
    static engine::Color32 GetColor(int index);
};
