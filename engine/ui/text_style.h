#pragma once
// The style values text components share. Stored by number in scene data.

#include <cstdint>

namespace engine {

enum class FontStyle : std::int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

/// Where a block of text sits against its rectangle (UI text) or its origin (text mesh).
enum class TextAnchor : std::int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

/// How the lines of a text mesh line up with each other.
enum class TextAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };

}  // namespace engine
