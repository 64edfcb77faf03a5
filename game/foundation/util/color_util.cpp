/*
 * Serves colours from one constant table, built on first use and shared by all callers, and wraps
 * indices of either sign onto it.
 */
#include "game/foundation/util/color_util.h"

#include "tavik-common/core/Console/d.h"

const std::array<engine::Color32, ColorUtil::kColorCount>& ColorUtil::colors() {
    // Made from the float colours, so each channel rounds the way every float colour does.
    static const std::array<engine::Color32, kColorCount> table{
        engine::Color(0.0f, 0.0f, 1.0f, 1.0f), engine::Color(1.0f, 0.0f, 0.0f, 1.0f),
        engine::Color(0.0f, 1.0f, 0.0f, 1.0f), engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f),
        engine::Color(0.0f, 1.0f, 1.0f, 1.0f), engine::Color(1.0f, 0.0f, 1.0f, 1.0f),
        engine::Color(0.5f, 0.5f, 0.5f, 1.0f), engine::Color(1.0f, 1.0f, 1.0f, 1.0f),
        engine::Color(0.0f, 0.0f, 0.0f, 1.0f),
    };
    return table;
}

engine::Color32 ColorUtil::GetColor(int index) {
    constexpr int count = static_cast<int>(kColorCount);
    // The remainder keeps the sign of the index, so negatives need the second step: -1 becomes -1
    // + 9 = 8, black. For -9 the remainder is 0, and the second modulo brings 9 back to 0.
    int slot = index % count;
    if (index < 0) {
        slot = (slot + count) % count;
        D::Error("ColorUtil", "GetColor was given the negative index", index, "so it wraps to", slot);
    }
    return colors()[static_cast<std::size_t>(slot)];
}
