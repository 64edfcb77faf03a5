// Pens: their set-up, which points of the window they draw, and what each drawing state shows.

#include "game/front-end/mandala/mandala_pen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "game/front-end/mandala/polar_coordinates.h"
#include "testkit/game/mandala_figure.h"

namespace {

using engine::Vector3;
using mandala_test::Figure;
using mandala_test::Input;

/// Point i sits at a tenth of a degree per index, at full radius, so a drawn position tells its index.
std::vector<MandalaInputPoint> Line(int count) {
    std::vector<MandalaInputPoint> points;
    // Even index 1000 is only at 100 degrees, well short of 180, where the angle read back would
    // turn negative and no longer give the index.
    for (int i = 0; i < count; ++i) points.push_back(Input(1.0f, 0.1f * static_cast<float>(i)));
    return points;
}

// Reverses the spacing of a tenth of a degree per index: the angle times ten is the index, kept to
// one decimal so that a tip between two points shows. An angle of 0.95 degrees gives 9.5. The
// rounding removes float noise, which lets the tests compare whole lists exactly.
std::vector<float> DrawnIndices(const engine::LineRenderer& line) {
    std::vector<float> indices;
    for (const Vector3& position : line.GetPositions())
        indices.push_back(std::round(PolarCoordinates::GetAngleFromPos(position) * 100.0f) / 10.0f);
    return indices;
}

// Both ends are inclusive, and a negative last value means that no extra tip is added. Every(0, 8,
// 2, 9.5f) gives 0, 2, 4, 6, 8, 9.5.
std::vector<float> Every(int from, int to, int step, float last = -1.0f) {
    std::vector<float> indices;
    for (int i = from; i <= to; i += step) indices.push_back(static_cast<float>(i));
    if (last >= 0.0f) indices.push_back(last);
    return indices;
}

TEST(MandalaPen, SetUpMovesTheLineIntoTheFiguresSpaceAndAppliesTheLayout) {
    {
        Figure f;
        f.line->transform()->SetLocalPosition({1, 2, 3});
        f.line->transform()->SetLocalScale({2, 2, 2});
        // Stale points, an offset and a scale are put on the line beforehand, so the checks below
        // show that the set-up really clears them.
        f.line->SetPositionCount(3);
        f.line->startWidth = 2;
        f.line->endWidth = 1;
        f.pen->layout.lineWidthMultiplier = 0.5f;
        f.pen->layout.starScale = 3;
        f.pen->starObject = f.world.Create("Star", f.pen->gameObject())->transform();
        f.pen->InitWithController(f.controller);

        // The line hangs under the figure's parent with no transform of its own, so it no longer
        // moves with the pen and can take positions in the figure's space directly.
        EXPECT_EQ(f.line->transform()->parent(), f.parent->transform());
        EXPECT_EQ(f.line->transform()->localPosition(), Vector3::zero);
        EXPECT_EQ(f.line->transform()->localRotation(), engine::Quaternion::identity);
        EXPECT_EQ(f.line->transform()->localScale(), Vector3::one);
        EXPECT_EQ(f.line->positionCount(), 0);
        // The multiplier scales both ends of the existing width, 2 * 0.5 and 1 * 0.5, which keeps
        // the taper.
        EXPECT_EQ(f.line->startWidth, 1.0f);
        EXPECT_EQ(f.line->endWidth, 0.5f);
        EXPECT_EQ(f.pen->starObject->localScale(), Vector3(3, 3, 3));
        EXPECT_TRUE(f.pen->layout.showTouchAttractPulse);
    }
    Figure completion;
    // A pen whose follower takes its angle from completion loses its attract pulse during set-up.
    completion.follower->layout.angleSource = MandalaFollowerLayout::AngleSource::Completion;
    completion.pen->InitWithController(completion.controller);
    EXPECT_FALSE(completion.pen->layout.showTouchAttractPulse);
}

TEST(MandalaPen, DrawsTheWindowAtItsStrideEndingAtTheTip) {
    struct Case {
        const char* name;
        int count, start, end, stride;
        float tip;
        std::vector<float> drawn;
        bool entireLine = false;
        const char* error = nullptr;
    };
    // At most 128 points are drawn, so the start moves up to end - 127 * stride when the window is
    // longer: 299 - 127 = 172, 1000 - 254 = 746 and 255 - 254 = 1. The last drawn point is placed
    // between the end and the input point just before it, whatever the stride: with end 10 and tip
    // 0.5 that is 9.5. If the stride would skip the end, the end is added.
    const Case cases[] = {
        {"300 points, stride 1: the last 128", 300, 0, 299, 1, 1, Every(172, 299, 1)},
        {"stride 2 landing on the end", 11, 0, 10, 2, 0.5f, Every(0, 8, 2, 9.5f)},
        {"stride 2 with the end forced in", 12, 0, 11, 2, 0.5f, Every(0, 10, 2, 10.5f)},
        {"stride 2 over 0..1000 ends at the tip", 1001, 0, 1000, 2, 1, Every(746, 1000, 2)},
        {"stride 2 over 0..255 keeps the tip", 256, 0, 255, 2, 1, Every(1, 255, 2)},
        {"stride below 1 counts as 1", 6, 0, 5, 0, 1, Every(0, 5, 1)},
        {"the entire line", 10, 5, 7, 1, 1, Every(0, 9, 1), true},
        {"nothing reaches the display position", 10, 0, -1, 1, 1, {}},
        {"an end beyond the list", 5, 0, 6, 1, 1, Every(0, 4, 1), false,
         "Mandala MandalaPen is going to the list of mandala points: Point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure f;
        if (c.error != nullptr) f.world.log().ExpectError(c.error);
        f.pen->layout.inputToLineStride = c.stride;
        // With the entire line shown, the start and end passed in are ignored: the row gives 5 to
        // 7 and still draws 0 to 9.
        f.pen->layout.showEntireLineHistory = c.entireLine;
        const std::vector<MandalaInputPoint> points = Line(c.count);
        f.pen->UpdatePoints(points, c.start, c.end, c.tip, false);
        EXPECT_EQ(DrawnIndices(*f.line), c.drawn);
    }
}

TEST(MandalaPen, AHiddenOrDisabledLineAndTheBackHemisphere) {
    Figure f;
    const std::vector<MandalaInputPoint> points = Line(4);
    f.pen->UpdatePoints(points, 0, 3, 1, false);
    ASSERT_EQ(f.line->positionCount(), 4);
    // A disabled renderer makes the update stop early, so asking for two points leaves the four
    // from before.
    f.line->SetEnabled(false);
    f.pen->UpdatePoints(points, 0, 1, 1, false);
    EXPECT_EQ(f.line->positionCount(), 4);  // kept as they were
    // Turning the line off in the layout clears its points, even while the renderer is still
    // disabled.
    f.pen->layout.showLine = false;
    f.pen->UpdatePoints(points, 0, 3, 1, false);
    EXPECT_EQ(f.line->positionCount(), 0);

    f.line->SetEnabled(true);
    f.pen->layout.showLine = true;
    // The last argument marks the back hemisphere, for which the line object is turned half round
    // about the up axis.
    f.pen->UpdatePoints(points, 0, 3, 1, true);
    EXPECT_EQ(f.line->transform()->localRotation(), engine::Quaternion::AngleAxis(180, Vector3::up));
}

// Raw pointers to systems that live on objects in the figure's world, so they are for use within
// the scope of that figure.
struct Effects {
    engine::ParticleSystem* star;
    engine::ParticleSystem* begin;
    engine::ParticleSystem* complete;
    engine::ParticleSystem* pulse;
};

Effects AddEffects(Figure& f) {
    const auto make = [&](const char* name) {
        auto* system = f.world.Create(name, f.pen->gameObject())->AddComponent<engine::ParticleSystem>();
        // Each system is kept from starting by itself and then stopped, so that one found playing
        // later was started by the pen or by the test.
        system->main.playOnAwake = false;
        system->Stop();
        return system;
    };
    Effects effects{make("Star"), make("Begin"), make("Complete"), make("Pulse")};
    f.pen->starParticleSystem = effects.star;
    f.pen->touchBeginPulseParticle = effects.begin;
    f.pen->mandalaCompleteParticle = effects.complete;
    f.pen->touchAttractPulse = effects.pulse;
    f.pen->starObject = effects.star->transform();
    return effects;
}

TEST(MandalaPen, EachStateShowsItsEffects) {
    using Status = MandalaPen::Status;
    using Hide = MandalaPenLayout::HideTiming;
    struct Case {
        const char* name;
        // The pen is first brought to the earlier state and then to the tested one, because
        // effects are triggered by the change and not by the state alone.
        Status before, status;
        Hide hideStar, hideLine;
        bool starPlays, lineEnabled, beginPlays, completePlays;
        float starScale;
    };
    // The star plays and the line is on as each case starts; the star's scale is 1.
    const Case cases[] = {
        {"waiting again shows the star", Status::Drawing, Status::Waiting, Hide::Never, Hide::Never, true,
         true, false, false, 1},
        {"drawing pulses", Status::Waiting, Status::Drawing, Hide::OnComplete, Hide::OnComplete, true, true,
         true, false, 1},
        {"complete drawing, hiding on complete", Status::Drawing, Status::CompleteDrawing, Hide::OnComplete,
         Hide::OnComplete, false, false, false, true, 2},
        {"complete drawing, hiding on release", Status::Drawing, Status::CompleteDrawing,
         Hide::OnCompleteRelease, Hide::OnCompleteRelease, true, true, false, true, 2},
        {"complete, hiding on release", Status::Drawing, Status::MandalaComplete, Hide::OnCompleteRelease,
         Hide::OnCompleteRelease, false, false, false, true, 1},
        {"complete, hiding on complete", Status::Drawing, Status::MandalaComplete, Hide::OnComplete,
         Hide::OnComplete, false, true, false, false, 1},
        {"complete, never hiding", Status::Drawing, Status::MandalaComplete, Hide::Never, Hide::Never, true,
         true, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure f;
        const Effects effects = AddEffects(f);
        f.pen->SetStatus(c.before);
        // Reaching the earlier state may already have started or stopped effects, so the star, the
        // begin pulse and the line are put back to a known start. The hide timings are set only
        // after that, which keeps them from acting on the first change.
        effects.star->Play();
        effects.begin->Stop();
        f.line->SetEnabled(true);
        f.pen->layout.hideStar = c.hideStar;
        f.pen->layout.hideLine = c.hideLine;
        f.pen->SetStatus(c.status);
        EXPECT_EQ(f.pen->status(), c.status);
        EXPECT_EQ(effects.star->isPlaying(), c.starPlays);
        EXPECT_EQ(f.line->enabled(), c.lineEnabled);
        EXPECT_EQ(effects.begin->isPlaying(), c.beginPlays);
        EXPECT_EQ(effects.complete->isPlaying(), c.completePlays);
        // The star is doubled only in the complete drawing state; the rows that go straight to the
        // completed mandala keep it at 1.
        EXPECT_EQ(effects.star->transform()->localScale().x, c.starScale);
    }
}

TEST(MandalaPen, TheSameStateTwiceAndMissingEffectsDoNothing) {
    {
        Figure f;
        const Effects effects = AddEffects(f);
        // Entering the waiting state would play the star, so a star that stays still shows that
        // setting the current state again is ignored.
        f.pen->SetStatus(MandalaPen::Status::Waiting);  // already waiting
        EXPECT_FALSE(effects.star->isPlaying());

        f.pen->StartPulse();
        EXPECT_TRUE(effects.pulse->isPlaying());
        f.pen->StopPulse();
        EXPECT_FALSE(effects.pulse->isPlaying());
        // With the pulse disabled in the layout, a start request is dropped without an error.
        f.pen->layout.showTouchAttractPulse = false;
        f.pen->StartPulse();
        EXPECT_FALSE(effects.pulse->isPlaying());
    }
    Figure bare;
    // This pen has no star or particle systems, so getting through the loop without a crash is the
    // check. The order makes each step a real change: the pen begins in waiting, which is
    // therefore visited last.
    for (const MandalaPen::Status status : {MandalaPen::Status::Drawing, MandalaPen::Status::CompleteDrawing,
                                            MandalaPen::Status::MandalaComplete, MandalaPen::Status::Waiting})
        bare.pen->SetStatus(status);
    bare.pen->StartPulse();
    bare.pen->StopPulse();
    bare.pen->SetTrailWidth(0.25f);
    EXPECT_EQ(bare.line->widthMultiplier, 0.25f);
}

}  // namespace
