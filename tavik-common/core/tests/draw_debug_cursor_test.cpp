// The debug cursor: squares queued in GUI pixels until the repaint draws them, and the disc texture.

#include "tavik-common/core/UI/draw_debug_cursor.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_pass.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/texture_2d.h"
#include "tavik-common/core/UI/texture_utility.h"
#include "testkit/test_world.h"

using TavikCommon::DrawDebugCursor;

namespace {

// The screen size comes before the spawn because the cursor takes its size unit, here the shorter
// side of 1080, at set-up.
struct CursorScene {
    testkit::TestWorld world;
    DrawDebugCursor* cursor = nullptr;
    CursorScene() {
        engine::Screen::SetSize(1080, 1920);
        cursor = world.Spawn<DrawDebugCursor>("Cursor");
    }
};

}  // namespace

TEST(DrawDebugCursor, QueuesSquaresCentredOnTheCursorInGUIPixels) {
    CursorScene s;
    // The side is 0.04 x 1080 = 43.2 and half of it 21.6: x = 100 - 21.6 = 78.4, and y, flipped to
    // run down from the top, is 1920 - 100 - 21.6 = 1798.4.
    s.cursor->Draw({100, 100}, {255, 0, 0, 128}, 0.04f);
    ASSERT_EQ(s.cursor->cursorCount(), 1);
    const engine::Rect r = s.cursor->cursorRects()[0];
    EXPECT_FLOAT_EQ(r.width, 43.2f);
    EXPECT_FLOAT_EQ(r.height, 43.2f);
    EXPECT_FLOAT_EQ(r.x, 78.4f);
    EXPECT_FLOAT_EQ(r.y, 1798.4f);

    // The height is read at each call; the size unit stays the one of the set-up.
    engine::Screen::SetSize(2160, 1000);
    // A unit read again here would be 1000 and give a side of 40.
    s.cursor->Draw({100, 100}, {255, 0, 0, 128}, 0.04f);
    EXPECT_FLOAT_EQ(s.cursor->cursorRects()[1].width, 43.2f);
    EXPECT_FLOAT_EQ(s.cursor->cursorRects()[1].y, 1000.0f - 100.0f - 21.6f);
}

TEST(DrawDebugCursor, TwentyAtMostUntilTheRepaintWhichDrawsAndEmptiesTheQueue) {
    CursorScene s;
    for (int i = 0; i < 21; ++i) s.cursor->Draw({static_cast<float>(i), 0}, {0, 255, 0, 51}, 0.01f);
    EXPECT_EQ(s.cursor->cursorCount(), DrawDebugCursor::CURSOR_LIMIT);
    // The square queued at 19 has x = 13.6; had the 21st pushed out an older one, this slot would
    // hold 14.6.
    EXPECT_FLOAT_EQ(s.cursor->cursorRects()[19].x, 19.0f - 5.4f) << "the 21st is the one ignored";

    // A new frame does not forget them: only the repaint does.
    s.world.Step();
    EXPECT_EQ(s.cursor->cursorCount(), DrawDebugCursor::CURSOR_LIMIT);

    engine::GUIPass::Run();
    const auto& drawn = engine::GUI::drawCommands();
    ASSERT_EQ(drawn.size(), 20u);
    for (const engine::GUIDrawCommand& d : drawn) {
        EXPECT_EQ(d.texture.Get(), s.cursor->texture());
        EXPECT_EQ(d.scaleMode, engine::ScaleMode::StretchToFill);
        EXPECT_TRUE(d.alphaBlend);
        EXPECT_EQ(d.borderWidth, 0.0f);
        // The alpha byte 51 of 255 becomes 0.2.
        EXPECT_EQ(d.color, engine::Color(0, 1, 0, 0.2f));
    }
    EXPECT_EQ(s.cursor->cursorCount(), 0);
    // Twenty more fit, so the limit applies to what waits in the queue and not to the cursor's
    // lifetime.
    for (int i = 0; i < 20; ++i) s.cursor->Draw({0, 0}, {0, 0, 0, 255}, 0.01f);
    EXPECT_EQ(s.cursor->cursorCount(), 20);

    // Queued after a repaint, drawn at the next one; no repaint, nothing drawn.
    engine::GUIPass::Run();
    s.cursor->Draw({540, 960}, {255, 255, 255, 255}, 0.1f);
    // The commands still belong to the previous pass; the next pass replaces them, which is why
    // one is left and not 21.
    EXPECT_EQ(engine::GUI::drawCommands().size(), 20u);
    engine::GUIPass::Run();
    ASSERT_EQ(engine::GUI::drawCommands().size(), 1u);

    // Drawn into the frame: the disc's centre is white, the square's corner untouched.
    engine::FrameBuffer frame(1080, 1920, false);
    frame.Clear({0, 0, 0, 255});
    engine::GUIPass::Draw(frame);
    EXPECT_EQ(frame.GetPixel(540, 960), engine::Color32(255, 255, 255, 255));
    // The side is 108, so this pixel lies one inside the square's edges, yet 53 x 1.414 = 75 from
    // the centre, beyond the disc's radius of 54.
    EXPECT_EQ(frame.GetPixel(540 - 53, 960 - 53), engine::Color32(0, 0, 0, 255));
}

TEST(TextureUtility, CircleTextureFillsTheDiscAndLeavesTheRimTransparent) {
    testkit::TestWorld world;
    const engine::Color32 colour(10, 20, 30, 255);
    engine::Texture2D* texture = TavikCommon::TextureUtility::CreateCircleTexture(256, colour);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 256);
    EXPECT_EQ(texture->height(), 256);
    const auto pixels = texture->pixels32();
    auto at = [&](int row, int column) { return pixels[static_cast<std::size_t>(row * 256 + column)]; };
    const engine::Color32 clear(0, 0, 0, 0);
    // The centre is at 128 and the comparison strict: a distance of 128 stays clear, 127 is
    // filled.
    EXPECT_EQ(at(0, 128), clear) << "exactly on the circle";
    EXPECT_EQ(at(1, 128), colour);
    EXPECT_EQ(at(128, 0), clear);
    EXPECT_EQ(at(128, 1), colour);
    EXPECT_EQ(at(128, 128), colour);
    EXPECT_EQ(at(0, 0), clear);
    EXPECT_EQ(at(255, 255), clear);
}
