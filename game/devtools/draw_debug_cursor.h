#pragma once
// DrawDebugCursor: squares drawn on screen over the game for the frame, the cursor simulator's target
// among them. At most kMaxSquaresPerFrame are kept a frame; further ones are dropped.

#include <array>
#include <cstddef>
#include <span>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "tavik-common/core/UI/i_debug_cursor_drawer.h"

class DrawDebugCursor : public engine::Behaviour, public TavikCommon::IDebugCursorDrawer {
  public:
    /// A frame's worth of cursors; the queue never grows.
    static constexpr std::size_t kMaxSquaresPerFrame = 20;

    struct Square {
        engine::Vector2 position;
        engine::Color colour;
        float size = 0.0f;
    };

    void Draw(engine::Vector2 position, engine::Color colour, float size) override;
    /// This frame's squares, in the order drawn.
    std::span<const Square> squares() const;

    /// Makes the cursor simulator attach this drawer to its object.
    static void InstallForCursorSimulator();

  private:
    std::array<Square, kMaxSquaresPerFrame> _squares{};
    std::size_t _count = 0;
    /// The frame the queued squares belong to; a draw in a later frame starts a fresh queue.
    int _frame = -1;
};
