// The landscape cursor: how it eases, dims, hides and follows the pointer, and how it stands down in
// portrait.

#include "qn-common/Cursor/qn_cursor.h"

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/math/vector4.h"
#include "engine/render/shader.h"
#include "qn-common/Cursor/swap_cursor.h"
#include "qn-common/tests/cursor_scene.h"

using cursortest::CursorRig;
using QNCommon::QNCursor;

namespace {

/// Frames of the input service passing the pointer to the cursor.
void Follow(testkit::TestWorld& world, QNCursor& cursor, int frames, engine::Vector2 at = {300.0f, 400.0f}) {
    // Stepping the world before each update means the cursor is updated once per advanced frame,
    // so a frame count passed in is also the number of easing steps taken.
    for (int i = 0; i < frames; ++i) {
        world.Step();
        cursor.OnUpdate(at);
    }
}

// Enough frames for the easing to end within the tolerances used below, such as 0.01 on size; a
// slower easing would need a larger count.
constexpr int kSettle = 60;

}  // namespace

TEST(QNCursor, PressShrinksAndFillsTheCursorAndReleaseRestoresIt) {
    testkit::TestWorld world;
    // The orientation has to be forced before the rig is built, because set-up reads it: the
    // portrait test below gets an unregistered cursor from the same constructor.
    cursortest::ForceOrientation(true);
    CursorRig rig(world);
    Follow(world, *rig.cursor, kSettle);
    // The resting look that later checks build on: size 50, fill 0.1 and full opacity.
    EXPECT_NEAR(rig.size(), 50.0f, 0.01f);
    EXPECT_NEAR(rig.fill(), 0.1f, 1e-3f);
    EXPECT_FLOAT_EQ(rig.alpha(), 1.0f);

    rig.cursor->ShowClickedCursor();
    // A single frame catches the size strictly between 50 and its pressed target of 20, which a
    // jump straight to the target would fail.
    Follow(world, *rig.cursor, 1);
    EXPECT_LT(rig.size(), 50.0f);
    EXPECT_GT(rig.size(), 20.0f) << "it eases, it does not jump";
    Follow(world, *rig.cursor, kSettle);
    EXPECT_NEAR(rig.size(), 20.0f, 0.01f);
    EXPECT_NEAR(rig.fill(), 1.0f, 1e-3f);

    rig.cursor->ShowDefaultCursor();
    Follow(world, *rig.cursor, kSettle);
    EXPECT_NEAR(rig.size(), 50.0f, 0.01f);
    EXPECT_NEAR(rig.fill(), 0.1f, 1e-3f);
}

TEST(QNCursor, LockedInputDimsTheCursorUnlessThePointerIsOverUsableUI) {
    // A press shows only if game input is on, or if the pointer is over UI and UI input is on. In
    // the second row game input is off but both UI flags are true, so the size reaches 20, the
    // fill 1 and alpha stays 1. In the third row the UI is locked too, so the press leaves 50 and
    // 0.1, and alpha drops to 0.5.
    struct Case {
        const char* label;
        bool gameInput;
        bool overUI;
        bool uiInput;
        float pressedSize, pressedFill, alpha;
    };
    const Case cases[] = {
        {"game input locked, pointer over the world", false, false, true, 50.0f, 0.1f, 0.5f},
        {"game input locked, pointer over usable UI", false, true, true, 20.0f, 1.0f, 1.0f},
        {"UI input locked too", false, true, false, 50.0f, 0.1f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new world and rig for each row keep one row's locks from carrying into the next.
        testkit::TestWorld world;
        cursortest::ForceOrientation(true);
        CursorRig rig(world);
        // Only the locks are applied; a true flag relies on the rig starting with that input
        // enabled.
        if (!c.gameInput) rig.cursor->DisableGameCursor();
        if (!c.uiInput) rig.cursor->DisableUICursor();
        rig.cursor->SetIsOverUI(c.overUI);
        rig.cursor->ShowClickedCursor();
        Follow(world, *rig.cursor, kSettle);
        EXPECT_NEAR(rig.size(), c.pressedSize, 0.01f);
        EXPECT_NEAR(rig.fill(), c.pressedFill, 1e-3f);
        EXPECT_FLOAT_EQ(rig.alpha(), c.alpha);
    }
}

TEST(QNCursor, HiddenCursorDeactivatesItsRendererAndGrowsBackWhenShown) {
    testkit::TestWorld world;
    cursortest::ForceOrientation(true);
    CursorRig rig(world);
    Follow(world, *rig.cursor, kSettle);
    rig.cursor->HideCursor();
    // Checked before any frame runs: the renderer's object goes inactive within the HideCursor
    // call itself.
    EXPECT_FALSE(rig.renderer->gameObject()->activeSelf());
    // The easing goes on while the object is inactive, so four updates are enough to bring the
    // size below 50.
    Follow(world, *rig.cursor, 4);
    const float shrunk = rig.size();
    EXPECT_LT(shrunk, 50.0f);
    rig.cursor->ShowCursor();
    EXPECT_TRUE(rig.renderer->gameObject()->activeSelf());
    // One frame after showing, the size lies between the shrunken value and 50, so it grows from
    // where it had got to and does not snap back.
    Follow(world, *rig.cursor, 1);
    EXPECT_GT(rig.size(), shrunk);
    EXPECT_LT(rig.size(), 50.0f);
}

TEST(QNCursor, FollowsThePointerWithinTheCanvasAndCentresTheGlowOnIt) {
    testkit::TestWorld world;
    cursortest::ForceOrientation(true);
    CursorRig rig(world);
    // The expected values are derived from the current screen size, so the test does not depend on
    // a particular resolution.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    Follow(world, *rig.cursor, 1, {300.0f, 400.0f});
    EXPECT_EQ(rig.mouseRect->anchoredPosition, engine::Vector2(300.0f, 400.0f));
    // The vector packs the pointer position in x and y and two height-based terms in z and w. With
    // a height of 1000, z would be 25 and w would be 1 / 100 = 0.01.
    const engine::Vector4 glow = engine::Shader::GetGlobalVector(QNCursor::kMousePositionProperty);
    EXPECT_FLOAT_EQ(glow.x, 300.0f);
    EXPECT_FLOAT_EQ(glow.y, 400.0f);
    EXPECT_FLOAT_EQ(glow.z, 0.025f * h);
    EXPECT_FLOAT_EQ(glow.w, 1.0f / (0.1f * h));
    // Each axis is clamped on its own: x overshoots by 200 and stops at the width, while y at -50
    // stops at 0.
    Follow(world, *rig.cursor, 1, {w + 200.0f, -50.0f});
    EXPECT_EQ(rig.mouseRect->anchoredPosition, engine::Vector2(w, 0.0f));
}

TEST(QNCursor, LandscapeSetUpRegistersHidesThePointerAndTurnsTheGlowOn) {
    testkit::TestWorld world;
    cursortest::ForceOrientation(true);
    CursorRig rig(world);
    EXPECT_TRUE(QNCursor::IsValid());
    EXPECT_FALSE(engine::Input::cursorVisible());
    EXPECT_EQ(engine::Input::cursorLockState(), engine::CursorLockMode::Confined);
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled(QNCursor::kGlowKeyword));
    EXPECT_TRUE(rig.disc->enabled());
    EXPECT_TRUE(rig.renderer->gameObject()->activeSelf());
}

TEST(QNCursor, InPortraitTheCursorStandsDown) {
    testkit::TestWorld world;
    cursortest::ForceOrientation(false);
    // Switched on beforehand so that the check below proves set-up turns the keyword off;
    // otherwise it could pass just because nothing had enabled it.
    engine::Shader::EnableKeyword(QNCursor::kGlowKeyword);
    CursorRig rig(world);
    EXPECT_FALSE(QNCursor::IsValid()) << "the service never registers";
    EXPECT_FALSE(rig.renderer->gameObject()->activeSelf());
    EXPECT_FALSE(rig.disc->enabled());
    EXPECT_FALSE(rig.shadow->enabled());
    EXPECT_FALSE(engine::Shader::IsKeywordEnabled(QNCursor::kGlowKeyword));
    EXPECT_TRUE(engine::Input::cursorVisible());
}

TEST(QNCursor, MissingRendererIsReportedAndEveryCallIsSafe) {
    for (bool landscape : {true, false}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        testkit::TestWorld world;
        // Registered before the rig exists, so that an error logged during its construction is
        // already expected.
        world.log().ExpectError("QNCursor has no CursorRenderer");
        cursortest::ForceOrientation(landscape);
        // The false argument builds the rig without its renderer, which is why only the cursor's
        // own calls are exercised here.
        CursorRig rig(world, false);
        rig.cursor->ShowClickedCursor();
        rig.cursor->ShowDefaultCursor();
        rig.cursor->HideCursor();
        rig.cursor->ShowCursor();
        rig.cursor->ReInitialise(rig.pref);
        Follow(world, *rig.cursor, 2);
        // Exactly one error after all the calls: neither ReInitialise nor the updates report the
        // missing renderer again.
        EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "no CursorRenderer"), 1);
    }
}

TEST(SwapCursor, SwapsToAListedLookAndIgnoresAnythingElse) {
    testkit::TestWorld world;
    cursortest::ForceOrientation(true);
    CursorRig rig(world);
    auto* big = engine::Object::Create<QNCommon::CursorPref>();
    big->maxSize = 80.0f;
    auto* swap = world.Spawn<QNCommon::SwapCursor>("Developer Panel");
    // Index 0 is the look already in use, 1 is the larger one and 2 is an empty entry.
    swap->SetCursors({rig.pref, big, nullptr});

    // These cover an index below the list, a null entry and an index just past the end; the size
    // settling at 50 shows that none of them changed the look.
    for (int ignored : {-1, 2, 3}) swap->Swap(ignored);
    Follow(world, *rig.cursor, kSettle);
    EXPECT_NEAR(rig.size(), 50.0f, 0.01f);
    // Kept from before the real swap, to compare with the renderer's material afterwards.
    engine::Material* copy = rig.renderer->cursorMaterial();

    swap->Swap(1);
    Follow(world, *rig.cursor, kSettle);
    EXPECT_NEAR(rig.size(), 80.0f, 0.01f);
    EXPECT_EQ(rig.renderer->cursorMaterial(), copy) << "the material copy is made once";
    EXPECT_NE(copy, rig.discMaterial) << "and it is the renderer's own";
    // The test created this object itself, so it destroys it once the last check is done.
    engine::Object::DestroyImmediate(big);
}
