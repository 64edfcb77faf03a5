// The driven blocks and the flower driver: blocks that copy one driver's turn about their own pivots,
// blocks whose turns spread between two drivers, a block carried by an older rotator and dropped when
// it stops, and a clip scrubbed by a mover's slide.

#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/gizmo_recorder.h"
#include "game/mechanisms/drivers/deprecated_rotator_physics_actuator.h"
#include "game/mechanisms/objects/double_ended_sausage_block.h"
#include "game/mechanisms/objects/flower_animation_driver.h"
#include "game/mechanisms/objects/gravity_block.h"
#include "game/mechanisms/objects/sausage_block.h"
#include "testkit/animation_fixture.h"
#include "testkit/game/mover_scene.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// A quaternion and its negation are the same rotation, hence the absolute value of the dot
// product. For unit quaternions the limit of 0.99999 allows a difference of about half a degree.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_GT(std::fabs(Quaternion::Dot(actual, expected)), 0.99999f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") vs ("
        << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

TEST(SausageBlock, EveryBlockTakesTheDriversTurnAboutItsOwnPivotAfterItsAuthoredOrientation) {
    testkit::TestWorld world;
    engine::GameObject* driver = world.Create("Driver");
    engine::GameObject* row = world.Create("Row");
    struct Authored {
        const char* name;
        Vector3 position;
        Quaternion rotation;
    };
    // The two tilts are about different axes, and neither is the driver's up axis, so multiplying
    // in the wrong order would give a different rotation and fail.
    const Authored authored[] = {{"A", {1.0f, 0.0f, 0.0f}, Quaternion::AngleAxis(30.0f, Vector3::right)},
                                 {"B", {2.0f, 1.0f, 0.0f}, Quaternion::AngleAxis(45.0f, Vector3::forward)}};
    std::vector<engine::Transform*> blocks;
    for (const Authored& a : authored) {
        engine::Transform* block = world.Create(a.name, row)->transform();
        block->SetPositionAndRotation(a.position, a.rotation);
        blocks.push_back(block);
    }
    // This inactive child and the nested one below are decoys: a search that took inactive objects
    // or went deeper than one level would find more than two blocks.
    world.Create("Hidden", row)->SetActive(false);
    world.Create("Grandchild", blocks[0]->gameObject());

    engine::GameObject* owner = world.Create("Sausage");
    // The owner sits away from the origin, so the position checks show that moving the blocks
    // under it keeps their world positions.
    owner->transform()->SetPosition({0.0f, 5.0f, 0.0f});
    // Kept inactive while the fields are filled in, so the component does not start before its
    // driver and blocks are set.
    owner->SetActive(false);
    auto* sausage = owner->AddComponent<SausageBlock>();
    sausage->driverBlock = driver->transform();
    sausage->blocks = row->transform();
    owner->SetActive(true);
    world.Step();

    ASSERT_EQ(sausage->children().size(), 2u) << "only active direct children";
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(authored[i].name);
        // Each block has been given a new parent standing exactly where the block stands. Turning
        // that parent therefore turns the block without moving it.
        const engine::Transform* pivot = blocks[i]->parent();
        ASSERT_NE(pivot, nullptr);
        EXPECT_EQ(pivot->gameObject()->name, std::string(authored[i].name) + " Pivot");
        EXPECT_EQ(pivot->parent(), owner->transform());
        EXPECT_EQ(pivot->position(), authored[i].position);
        EXPECT_EQ(blocks[i]->position(), authored[i].position);
    }

    driver->transform()->SetLocalRotation(Quaternion::AngleAxis(90.0f, Vector3::up));
    world.Step();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(authored[i].name);
        // The authored rotation is on the left, so the driver's 90 degrees act about the block's
        // own tilted up axis. The reverse product would turn it about the world's up axis.
        ExpectSameRotation(blocks[i]->rotation(),
                           authored[i].rotation * Quaternion::AngleAxis(90.0f, Vector3::up));
        EXPECT_EQ(blocks[i]->position(), authored[i].position) << "turned in place";
    }

    // The recorder is shared, so it is emptied before drawing to count just these lines, and again
    // at the end to leave nothing for later tests.
    engine::GizmoRecorder::Clear();
    sausage->OnDrawGizmos();
    ASSERT_EQ(engine::GizmoRecorder::lines().size(), 2u);
    EXPECT_EQ(engine::GizmoRecorder::lines()[0].colour, engine::Color::green);
    EXPECT_NEAR((engine::GizmoRecorder::lines()[0].to - engine::GizmoRecorder::lines()[0].from).magnitude(),
                1.5f, 1e-5f);
    engine::GizmoRecorder::Clear();
}

TEST(DoubleEndedSausageBlock, SpreadsTheTurnsByIOverNSoTheLastStopsShortOfTheEnd) {
    testkit::TestWorld world;
    engine::GameObject* start = world.Create("Start");
    engine::GameObject* end = world.Create("End");
    start->transform()->SetRotation(Quaternion::AngleAxis(10.0f, Vector3::up));
    end->transform()->SetRotation(Quaternion::AngleAxis(90.0f, Vector3::up));
    engine::GameObject* owner = world.Create("Sausage");
    owner->SetActive(false);
    auto* sausage = owner->AddComponent<DoubleEndedSausageBlock>();
    sausage->startDriver = start->transform();
    sausage->endDriver = end->transform();
    // The position in the list decides a block's share of the turn: with four blocks the shares
    // are 0, 0.25, 0.5 and 0.75.
    for (int i = 0; i < 4; ++i) {
        engine::Transform* block = world.Create("Block " + std::to_string(i))->transform();
        block->SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        sausage->blocks.emplace_back(block);
    }
    owner->SetActive(true);
    world.Step(2);
    ASSERT_EQ(sausage->children().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const engine::Transform* block = sausage->children()[i].Get();
        // A pivot sits between each block and the owner, as with the single-driver block.
        EXPECT_EQ(block->parent()->parent(), owner->transform());
        ExpectSameRotation(block->rotation(),
                           Quaternion::Lerp(start->transform()->rotation(), end->transform()->rotation(),
                                            static_cast<float>(i) * 0.25f));
        EXPECT_EQ(block->position(), Vector3(static_cast<float>(i), 0.0f, 0.0f));
    }
    // The drivers are 80 degrees apart and the last block takes 0.75 of that, which leaves it
    // roughly 20 degrees short. Dividing by three instead of four would bring this angle to zero.
    EXPECT_GT(Quaternion::Angle(sausage->children()[3]->rotation(), end->transform()->rotation()), 15.0f);
}

TEST(GravityBlock, RidesKinematicallyWhileItsRotatorTurnsAndFallsFromRestWhenItStops) {
    testkit::TestWorld world(0.02f);
    auto* wheel = world.Spawn<DEPRECATED_RotatorPhysicsActuator>("Wheel");
    engine::GameObject* blockObject = world.Create("Block", wheel->gameObject());
    blockObject->transform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
    blockObject->SetActive(false);
    auto* body = blockObject->AddComponent<engine::Rigidbody2D>();
    body->SetIsKinematic(true);
    auto* gravity = blockObject->AddComponent<GravityBlock>();
    gravity->blockRigidBody = body;
    gravity->parentRotator = wheel;
    blockObject->SetActive(true);

    // The wheel has no target yet, so this step covers the case of a rotator that is already
    // still.
    world.Step();
    EXPECT_FALSE(body->isKinematic()) << "a still rotator drops its block";
    // Undoes that drop: the body is kinematic again, back at its starting point and without the
    // speed it gained, so the carried part begins from a known state.
    body->SetIsKinematic(true);
    body->SetPosition({2.0f, 0.0f});
    body->velocity = {0.0f, 0.0f};

    // A turn about the forward axis stays in the 2D plane and lifts a block at x = 2 upward, which
    // is why the height is checked below.
    wheel->SetTargetOrientation(Quaternion::AngleAxis(90.0f, Vector3::forward));
    world.Step(5);
    // The wheel must still be turning after these five steps, or the checks on the carried block
    // would say nothing.
    ASSERT_TRUE(wheel->isMoving());
    EXPECT_TRUE(body->isKinematic());
    const Vector3 carried = blockObject->transform()->position();
    EXPECT_GT(carried.y, 0.1f) << "carried round with the wheel";
    EXPECT_NEAR(body->position().x, carried.x, 1e-4f);

    // A velocity that would be plain to see if it survived the release; the zero x speed checked
    // later shows that it was cleared.
    body->velocity = {3.0f, 1.0f};  // whatever it had while carried
    int steps = 0;
    // The limit of 300 steps, 6 s at 0.02 s each, ends the loop even if the wheel does not settle.
    while (wheel->isMoving() && steps < 300) {
        world.Step();
        ++steps;
    }
    // One more step lets the block notice that the wheel has stopped.
    world.Step();
    EXPECT_FALSE(body->isKinematic());
    const engine::Vector2 released = body->velocity;
    EXPECT_EQ(released.x, 0.0f) << "falls from rest";
    // An upper bound and not an exact zero, since gravity may already have acted in the step that
    // released the body.
    EXPECT_LE(released.y, 0.0f);
    const float height = body->position().y;
    world.Step(5);
    EXPECT_LT(body->position().y, height);
    // Five steps of 0.02 s make 0.1 s of free fall, so the speed changes by a tenth of gravity; at
    // -9.81 that would be -0.981.
    EXPECT_NEAR(body->velocity.y - released.y, engine::Physics2D::gravity().y * 0.1f, 1e-3f)
        << "under gravity";
}

TEST(GravityBlock, WithoutItsBodyOrRotatorItNamesWhatIsMissing) {
    testkit::TestWorld world(0.02f);
    world.log().ExpectError("needs a parentRotator");
    auto* gravity = world.Spawn<GravityBlock>("Block");
    // The body is supplied before the first step, so the rotator is the one thing missing. Two
    // steps with a count of one show that the error is not repeated each step.
    gravity->blockRigidBody = gravity->gameObject()->AddComponent<engine::Rigidbody2D>();
    world.Step(2);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "GravityBlock"), 1);
}

/// A flower whose default clip raises it from y 0 to 10 over one second, scrubbed by a 0..4 slide.
struct FlowerScene : MoverScene {
    Mover* mover = nullptr;
    engine::Animation* player = nullptr;
    FlowerAnimationDriver* driver = nullptr;

    // The callback runs after the defaults are set and before the first step, so a test can
    // override them before the driver has done any work.
    explicit FlowerScene(const std::function<void(FlowerAnimationDriver&)>& configure, float min = 0.0f,
                         float max = 4.0f) {
        mover = AddMover("Stem", [&](Mover& m) {
            m.limits.minDisplacement = min;
            m.limits.maxDisplacement = max;
        });
        engine::AnimationClip* clip = testkit::MakeClip("Bloom", 1.0f, false);
        // The curve is linear, so height is ten times the clip time and the flower's position
        // shows which time was sampled: 5 means 0.5 s.
        clip->curves.push_back({"", engine::ClipProperty::LocalPositionY,
                                engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f)});
        engine::GameObject* flower = world.Create("Flower");
        flower->SetActive(false);
        player = flower->AddComponent<engine::Animation>();
        // Turned off while the object is still inactive, so that activating it does not set the
        // clip running on its own.
        player->playAutomatically = false;
        player->SetClip(clip);
        flower->SetActive(true);
        driver = world.Spawn<FlowerAnimationDriver>("Flower Driver");
        driver->moverInput = mover;
        driver->animationOutput = player;
        // The range covers an inner part of the clip, 0.6 s long, so its ends cannot be mistaken
        // for the ends of the clip.
        driver->startTime = 0.2f;
        driver->endTime = 0.8f;
        configure(*driver);
        world.Step();
    }
    float Height() const { return player->transform()->localPosition().y; }
};

TEST(FlowerAnimationDriver, ScrubsItsClipByTheMoversSlideWithoutPlayingIt) {
    // The expected time is 0.2 plus 0.6 times the share of the slide. A displacement of 2 out of 4
    // gives 0.5. Inverted, the share is taken from the far end, so 1 out of 4 gives 0.8 - 0.15 =
    // 0.65. A follow factor of 0 stays at 0.2 wherever the mover is.
    const struct {
        const char* name;
        float lazy;
        bool invert;
        float displacement;
        float time;
    } cases[] = {
        {"follows exactly", 1.0f, false, 2.0f, 0.5f},
        {"holds at its start", 0.0f, false, 2.0f, 0.2f},
        {"runs the other way", 1.0f, true, 1.0f, 0.65f},
        {"past the end is the end", 1.0f, false, 4.0f, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowerScene s([&](FlowerAnimationDriver& d) {
            d.lazyFollowFactor = c.lazy;
            d.invertAnimation = c.invert;
        });
        // The log is shared state, switched on after the scene has been built and off again at the
        // end of each case.
        engine::AnimationClip::SetSampleLogEnabled(true);
        s.mover->translator.SetDisplacement(c.displacement);
        s.world.Step();
        EXPECT_NEAR(s.driver->animationTime(), c.time, 1e-5f);
        EXPECT_NEAR(s.Height(), c.time * 10.0f, 1e-4f);
        // The height has changed although the player is not playing, so the pose comes from
        // sampling the clip at a chosen time.
        EXPECT_FALSE(s.player->isPlaying());
        // Stops the test here if nothing was sampled, because reading the last entry of an empty
        // log would be undefined.
        ASSERT_FALSE(engine::AnimationClip::SampleLog().empty());
        EXPECT_EQ(engine::AnimationClip::SampleLog().back().clipName, "Bloom");
        engine::AnimationClip::SetSampleLogEnabled(false);
    }
}

TEST(FlowerAnimationDriver, FollowsLazilyAndReadsAnEmptyRangeAsItsStart) {
    {
        // Each step closes half of the remaining gap to the target of 0.8: from 0.2 to 0.5, then
        // from 0.5 to 0.65. The time nears the target without jumping to it.
        FlowerScene s([](FlowerAnimationDriver& d) { d.lazyFollowFactor = 0.5f; });
        s.mover->translator.SetDisplacement(4.0f);
        s.world.Step();
        EXPECT_NEAR(s.driver->animationTime(), 0.5f, 1e-5f) << "half way from 0.2 to 0.8";
        s.world.Step();
        EXPECT_NEAR(s.driver->animationTime(), 0.65f, 1e-5f);
    }
    // Both limits are zero, so the slide has no length and its share would be 0 / 0. The driver
    // has to settle on the start time instead of passing on a value that is not a number.
    FlowerScene s([](FlowerAnimationDriver& d) { d.lazyFollowFactor = 1.0f; }, 0.0f, 0.0f);
    s.world.Step();
    EXPECT_NEAR(s.driver->animationTime(), 0.2f, 1e-6f);
}

TEST(FlowerAnimationDriver, WithoutItsMoverOrClipItNamesWhatIsMissingAndScrubsNothing) {
    // Each case leaves out one input and supplies the other, so the message expected can come from
    // that gap alone.
    const struct {
        const char* missing;
        bool mover;
        bool clip;
    } cases[] = {{"needs a moverInput", false, true}, {"needs a default clip", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        MoverScene scene;
        testkit::TestWorld& world = scene.world;
        world.log().ExpectError(c.missing);
        engine::GameObject* flower = world.Create("Flower");
        flower->SetActive(false);
        auto* player = flower->AddComponent<engine::Animation>();
        player->playAutomatically = false;
        if (c.clip) player->SetClip(testkit::MakeClip("Bloom", 1.0f, false));
        flower->SetActive(true);
        Mover* stem = scene.AddMover("Stem");
        // The inputs are assigned after the spawn and before the first step, so the driver must
        // not judge them missing while it is being created.
        auto* driver = world.Spawn<FlowerAnimationDriver>("Flower Driver");
        if (c.mover) driver->moverInput = stem;
        driver->animationOutput = player;
        driver->startTime = 0.2f;
        driver->lazyFollowFactor = 1.0f;
        world.Step(3);
        // Compared exactly, since the time should be the start time itself and not a result
        // computed from the slide. The count below shows that three steps report the gap once.
        EXPECT_EQ(driver->animationTime(), 0.2f);
        EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "FlowerAnimationDriver"), 1);
    }
}

}  // namespace
