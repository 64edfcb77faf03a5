#include "game/mechanisms/mover/snap_motion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "game/mechanisms/mover/mechanisms_constants.h"

namespace {

using NotchType = SnapMotion::NotchType;

/// The translator's snap over the default slide range, released at pos with rate vel.
SnapMotion Slide(float pos, float vel, NotchType type = NotchType::Magnet) {
    SnapMotion snap(false, -5.0f, 5.0f, 1.0f);
    snap.notchType = type;
    snap.pos = pos;
    snap.vel = vel;
    snap.Start();
    return snap;
}

/// Sub-steps until the snap rests; -1 when it has not after maxSteps.
int SettleSteps(SnapMotion& snap, int maxSteps = 2000) {
    for (int step = 1; step <= maxSteps; ++step) {
        snap.AdvanceFixed(kSnapSubStep);
        if (snap.stationary()) return step;
    }
    return -1;
}

}  // namespace

TEST(SnapMotion, TuningFollowsTheSeparation) {
    // The turning tuning captures at 360 degrees per second; the sliding one only below 1 unit per second.
    SnapMotion turn(true, 0.0f, 360.0f, 90.0f);
    turn.pos = 10.0f;
    turn.vel = 300.0f;
    turn.Start();
    EXPECT_TRUE(turn.isCaptured());
    EXPECT_EQ(turn.edgeElasticity, 0.3f);

    SnapMotion slide = Slide(1.2f, 1.5f);
    EXPECT_FALSE(slide.isCaptured());
    EXPECT_EQ(slide.edgeElasticity, 0.15f);
}

TEST(SnapMotion, NotchChoice) {
    SnapMotion snap = Slide(0.0f, 5.0f);       // fast: nothing captured, notches clamped to -5..5
    EXPECT_EQ(snap.GetNearestNotch(2.5f), 2);  // halves go to the even notch
    EXPECT_EQ(snap.GetNearestNotch(3.5f), 4);
    EXPECT_EQ(snap.GetNearestNotch(-2.5f), -2);
    EXPECT_EQ(snap.GetNearestNotch(9.0f), 5);
    EXPECT_EQ(snap.GetNotchAbove(2.1f), 3);
    EXPECT_EQ(snap.GetNotchBelow(2.9f), 2);
    EXPECT_EQ(snap.GetLowerNotch(2.95f), 2);  // only a ratchet takes the next notch up
    EXPECT_EQ(snap.SelectNotch(2.2f, 0.05f), 2);
    EXPECT_EQ(snap.SelectNotch(2.2f, 0.5f), 3);
    EXPECT_EQ(snap.SelectNotch(2.2f, -0.5f), 2);
    EXPECT_EQ(snap.GetNotchProximityParam(2.0f), 1.0f);
    EXPECT_EQ(snap.GetNotchProximityParam(2.5f), 0.0f);

    snap.notchType = NotchType::Ratchet;
    EXPECT_EQ(snap.GetLowerNotch(2.95f), 3);
    EXPECT_EQ(snap.GetLowerNotch(2.85f), 2);

    SnapMotion turn(true, 0.0f, 360.0f, 90.0f);
    turn.pos = 500.0f;
    turn.vel = 1000.0f;
    turn.Start();
    EXPECT_EQ(turn.GetNearestNotch(500.0f), 6);  // a wrapping range has no last notch
    EXPECT_EQ(turn.GetNearestNotch(-100.0f), -1);
}

TEST(SnapMotion, ReleaseOnANotchAtRestEndsInItsFirstSubStep) {
    SnapMotion snap = Slide(2.0f, 0.0f);
    EXPECT_EQ(SettleSteps(snap), 1);
    EXPECT_EQ(snap.pos, 2.0f);
}

TEST(SnapMotion, SettlesOnTheNotchTheRulesPick) {
    struct Case {
        const char* name;
        NotchType type;
        float pos;
        float vel;
        float settlesOn;
    };
    const Case cases[] = {
        {"magnet half-way goes to the even notch", NotchType::Magnet, 2.5f, 0.0f, 2.0f},
        {"ratchet near the next notch takes it", NotchType::Ratchet, 2.95f, 0.0f, 3.0f},
        // Captured at 3 by the release, the first sub-step pulls toward 3 before the ratchet's own
        // capture of 2 takes over: the value rises a little, then falls back.
        {"ratchet further down falls back", NotchType::Ratchet, 2.85f, 0.0f, 2.0f},
        {"slow slide coasts into the next notch", NotchType::Magnet, 3.0f, 5.0f, 4.0f},
        {"a slide close enough reaches the end", NotchType::Magnet, 4.0f, 5.0f, 5.0f},
        {"released past the end, moving out", NotchType::Magnet, 7.0f, 2.0f, 5.0f},
        {"released past the end, moving in", NotchType::Magnet, 7.0f, -2.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnapMotion snap = Slide(c.pos, c.vel, c.type);
        ASSERT_GT(SettleSteps(snap), 0);
        EXPECT_EQ(snap.pos, c.settlesOn);
        EXPECT_EQ(snap.GetTargetPosition(), c.settlesOn);
    }
}

TEST(SnapMotion, RatchetReleasedJustBelowAHalfRisesBeforeFallingBack) {
    SnapMotion snap = Slide(2.85f, 0.0f, NotchType::Ratchet);
    snap.AdvanceFixed(kSnapSubStep);
    EXPECT_GT(snap.pos, 2.85f);  // the pull of the first sub-step heads for the notch the release chose
    EXPECT_EQ(snap.captureNotchIdx(), 2);
}

TEST(SnapMotion, TheEndsBounceBackWithTheElasticity) {
    // Released at 5 units per second from 4.5, the slide is still too fast to be captured when it
    // reaches the end.
    SnapMotion snap = Slide(4.5f, 5.0f);
    float arriving = 0.0f;
    while (snap.pos < 5.0f) {
        arriving = snap.vel;
        snap.AdvanceFixed(kSnapSubStep);
    }
    EXPECT_EQ(snap.pos, 5.0f);
    EXPECT_LT(snap.vel, -0.15f * arriving * 0.95f);
    EXPECT_GE(snap.vel, -0.15f * arriving);
    EXPECT_FALSE(snap.stationary());
    ASSERT_GT(SettleSteps(snap), 0);
    EXPECT_EQ(snap.pos, 5.0f);

    SnapMotion dead = Slide(4.5f, 5.0f);
    dead.DisableEdgeBounce();
    while (dead.pos < 5.0f) dead.AdvanceFixed(kSnapSubStep);
    EXPECT_TRUE(dead.stationary());
    EXPECT_EQ(dead.vel, 0.0f);
}

TEST(SnapMotion, AFreeTurnKeepsGoingPast360AndIsNotWrapped) {
    // Whether the turn ends above 360 depends on where it starts: a release at 400 degrees per
    // second turns about 100 degrees before a notch holds it.
    const struct {
        float start;
        float settlesOn;
    } cases[] = {{330.0f, 450.0f}, {10.0f, 90.0f}, {300.0f, 360.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        SnapMotion turn(true, 0.0f, 360.0f, 90.0f);
        turn.pos = c.start;
        turn.vel = 400.0f;
        turn.Start();
        ASSERT_GT(SettleSteps(turn), 0);
        EXPECT_EQ(turn.pos, c.settlesOn);
    }
}

TEST(SnapMotion, UnusableSpacingOrRangeRestsWhereItStands) {
    const struct {
        const char* name;
        float min, max, separation;
    } cases[] = {
        {"zero separation", -5.0f, 5.0f, 0.0f},
        {"negative separation", -5.0f, 5.0f, -1.0f},
        {"reversed range", 5.0f, -5.0f, 1.0f},
        {"infinite separation", -5.0f, 5.0f, engine::Mathf::Infinity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SnapMotion snap(false, c.min, c.max, c.separation);
        snap.pos = 2.4f;
        snap.vel = 3.0f;
        snap.Start();
        EXPECT_FALSE(snap.hasNotches());
        EXPECT_TRUE(snap.stationary());
        snap.AdvanceFixed(kSnapSubStep);
        EXPECT_EQ(snap.pos, 2.4f);
        EXPECT_EQ(snap.GetTargetPosition(), 2.4f);
        EXPECT_FALSE(std::isnan(snap.GetNotchProximityParam(2.4f)));
    }
}
