/*
 * Feeds the momentum history timed samples by hand, and also through a mover in a stepped scene,
 * then checks the rate it reports and the number of samples it holds. In the table each case gets
 * a fresh history, is filled in time order and is read once, since a read itself stores a sample
 * and would alter a second one.
 */
#include "game/mechanisms/mover/momentum.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "testkit/game/mover_scene.h"

namespace {

struct RateCase {
    const char* name;
    std::vector<Momentum::Datum> samples;
    float readAt;
    float expected;
};

}  // namespace

TEST(Momentum, RateOverTheLastFifthOfASecond) {
    const RateCase cases[] = {
        {"steady rise", {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.2f, 2.0f}}, 0.2f, 10.0f},
        {"falling", {{0.0f, 3.0f}, {0.1f, 2.0f}}, 0.1f, -10.0f},
        {"still for 0.2 s, nothing sampled since", {{0.0f, 0.0f}, {0.1f, 1.0f}}, 0.35f, 0.0f},
        {"exactly 0.2 s old is kept", {{0.0f, 0.0f}, {0.2f, 2.0f}}, 0.2f, 10.0f},
        {"just over 0.2 s old is dropped", {{0.0f, 0.0f}, {0.2f, 2.0f}}, 0.2000001f, 0.0f},
        {"one sample", {{0.1f, 4.0f}}, 0.1f, 0.0f},
        {"empty history", {}, 0.5f, 0.0f},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Momentum momentum;
        for (const Momentum::Datum& sample : c.samples) momentum.AddDatum(sample.time, sample.val);
        EXPECT_EQ(momentum.GetMomentum(c.readAt), c.expected);
    }
}

TEST(Momentum, ReadingAddsASampleAndClearingEmpties) {
    Momentum momentum;
    momentum.AddDatum(0.0f, 1.0f);
    momentum.GetMomentum(0.1f);
    EXPECT_EQ(momentum.HistoryCount(), 2u);
    momentum.ClearMomentum();
    EXPECT_EQ(momentum.HistoryCount(), 0u);
    EXPECT_EQ(momentum.GetMomentum(0.2f), 0.0f);
    EXPECT_EQ(momentum.HistoryCount(), 0u);  // an empty history stays empty when read
}

TEST(Momentum, HistoryStaysBoundedWhileGameTimeStandsStill) {
    MoverScene scene;
    Mover* mover = scene.AddMover("Slider");
    engine::Time::SetTimeScale(0.0f);
    // With the clock stopped no sample ever ages, so the capacity alone has to bound the count.
    scene.world.Step(700);
    EXPECT_LE(mover->motionInfo.translationMomentum().HistoryCount(), Momentum::HistoryCapacity());
    EXPECT_LE(mover->motionInfo.rotationMomentum().HistoryCount(), Momentum::HistoryCapacity());

    engine::Time::SetTimeScale(1.0f);
    scene.world.Step(30);  // half a second: every frozen sample has aged out
    // At 60 steps a second 0.2 s spans 12 steps, hence 13 samples with both ends, and one to
    // spare.
    EXPECT_LE(mover->motionInfo.translationMomentum().HistoryCount(), 14u);
    EXPECT_EQ(mover->motionInfo.GetTranslationMomentum(), 0.0f);
}
