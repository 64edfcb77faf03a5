/*
 * Keeps a single queue stamped with the frame it was filled in. Drawing empties a queue left from
 * an earlier frame and reading compares the same stamp, so no end-of-frame clear is needed.
 */
#include "game/devtools/draw_debug_cursor.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void DrawDebugCursor::Draw(engine::Vector2 position, engine::Color colour, float size) {
    const int frame = engine::Time::frameCount();
    if (frame != _frame) {
        _frame = frame;
        _count = 0;
    }
    if (_count == kMaxSquaresPerFrame) return;
    _squares[_count++] = Square{position, colour, size};
}

std::span<const DrawDebugCursor::Square> DrawDebugCursor::squares() const {
    // Squares of an earlier frame stay in the array until the next draw.
    if (_frame != engine::Time::frameCount()) return {};
    return {_squares.data(), _count};
}

void DrawDebugCursor::InstallForCursorSimulator() {
    TavikCommon::IDebugCursorDrawer::SetFactory(
        [](engine::GameObject& host) -> engine::Behaviour* { return host.AddComponent<DrawDebugCursor>(); });
}
