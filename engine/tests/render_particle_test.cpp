// Particle systems as state: play on awake, play/stop/clear over children, emit counts, finishing.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

// Drives a parent particle system and a child below it by explicit calls and fixed time steps, and
// checks their state and counts instead of pixels. Play, Stop and Clear reach the child unless
// told not to. Live particles and particles emitted so far are counted separately, since the cap
// and clearing affect the first alone. The timing tests rely on the 0.1 second step given to the
// world.
class ParticleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent = world.Spawn<ParticleSystem>("Sparks");
        child = world.Create("Smoke", parent->gameObject())->AddComponent<ParticleSystem>();
    }
    testkit::TestWorld world{0.1f};
    ParticleSystem* parent = nullptr;
    ParticleSystem* child = nullptr;
};

TEST_F(ParticleTest, PlaysOnAwakeUnlessToldNot) {
    EXPECT_TRUE(parent->isPlaying());
    GameObject* inactive = world.Create("Later");
    // Has to come before AddComponent: on an active object the system would start before the flag
    // could be cleared.
    inactive->SetActive(false);
    ParticleSystem* later = inactive->AddComponent<ParticleSystem>();
    later->main.playOnAwake = false;
    inactive->SetActive(true);  // set-up runs now, with the flag already cleared
    EXPECT_FALSE(later->isPlaying());
}

TEST_F(ParticleTest, PlayStopAndClearReachChildrenUnlessAskedNot) {
    parent->Stop();
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(child->isStopped());

    parent->Play(/*withChildren=*/false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());

    parent->Emit(3);
    child->Emit(2);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_EQ(3, parent->particleCount()) << "stopping emission leaves live particles";
    EXPECT_TRUE(parent->IsAlive());
    // Passing false keeps the clear to the parent, so the child's two particles survive until
    // Clear() below, which does reach children.
    parent->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(0, parent->particleCount());
    EXPECT_EQ(2, child->particleCount());
    parent->Clear();
    EXPECT_EQ(0, child->particleCount());
    EXPECT_EQ(3, parent->emittedCount()) << "clearing does not forget what was emitted";
}

TEST_F(ParticleTest, EmitCountsEveryParticleAndCapsTheLiveOnes) {
    parent->main.maxParticles = 5;
    parent->Emit(4);
    parent->Emit(4);
    parent->Emit(0);
    // Of the 4 + 4 particles asked for, 5 may live at once, yet all 8 count as emitted. Emit(0)
    // changes neither number.
    EXPECT_EQ(5, parent->particleCount());
    EXPECT_EQ(8, parent->emittedCount());
}

TEST_F(ParticleTest, NonLoopingSystemFinishesAfterDurationAndLifetime) {
    parent->main.loop = false;
    parent->main.duration = 0.45f;
    // Emission ends at 0.45 s and the last particles can live 0.25 s more, to about 0.7 s. Six
    // steps reach 0.6 s, inside that gap, and nine reach 0.9 s, past it.
    parent->main.startLifetime = 0.25f;
    parent->Emit(10);
    world.Step(6);  // 0.6 s: emission is over, the particles still live
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_TRUE(parent->isPlaying());
    world.Step(3);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_EQ(0, parent->particleCount());
    EXPECT_TRUE(child->isPlaying()) << "a looping child plays on";
}

TEST_F(ParticleTest, TestsCanFinishANonLoopingSystemButNotALoopingOne) {
    // Starts from an empty log, so the count below covers the warning from SimulateFinished.
    world.log().Clear();
    parent->SimulateFinished();
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_EQ(1, world.log().Count(LogLevel::Warning, "never finishes"));

    // With looping off the system has an end to jump to, and the same call now stops it and
    // removes the live particles.
    parent->main.loop = false;
    parent->Emit(2);
    parent->SimulateFinished();
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(parent->IsAlive());
}

}  // namespace
