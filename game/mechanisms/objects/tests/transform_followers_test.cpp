// Followers: the lazy follower and its one-direction variant, the axis copier, the depth follower and
// the lazy sweeper chain, told as frames of a moving target.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/mechanisms/objects/copy_transform.h"
#include "game/mechanisms/objects/depth_follow.h"
#include "game/mechanisms/objects/lazy_sweeper.h"
#include "game/mechanisms/objects/register_objects_types.h"
#include "game/mechanisms/objects/transform_follower.h"
#include "game/mechanisms/objects/transform_follower_with_direction.h"
#include "game/mechanisms/objects/transform_oscillator.h"
#include "testkit/game/mover_scene.h"
#include "testkit/test_world.h"

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

struct FollowScene {
    testkit::TestWorld world;
    Transform* target = nullptr;

    FollowScene() {
        RegisterObjectsTypes();
        target = world.Create("Target")->transform();
    }
    /// A component whose fields are in place before its set-up, as a loaded scene sets them.
    template <class T>
    T* Add(const std::string& name, const std::function<void(T&)>& configure) {
        engine::GameObject* object = world.Create(name);
        object->SetActive(false);
        T* component = object->AddComponent<T>();
        configure(*component);
        object->SetActive(true);
        return component;
    }
};

// Compares by the angle between the two rotations rather than component by component, with 0.05 to
// spare for rounding.
void ExpectRotationNear(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(Quaternion::Angle(actual, expected), 0.0f, 0.05f);
}

}  // namespace

// The fraction is (1/60) / 0.5 = 1/30 of the gap that is left, not of the original one. From x 30
// to 60 the first lazy frame moves 30/30 = 1, to 31; the next moves 29/30. The steps shrink as the
// follower nears the target.
TEST(TransformFollower, ItsFirstStepCopiesThenEachFrameClosesFrameTimeOverTheFactorOfTheGap) {
    FollowScene scene;
    scene.target->SetPosition({30.0f, 0.0f, 0.0f});
    scene.target->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    auto* follower = scene.Add<TransformFollower>("Follower", [&](TransformFollower& f) {
        f.target = scene.target;
        f.lazyFollowFactor = 0.5f;
    });
    scene.world.Step();
    ExpectVectorNear(follower->transform()->position(), {30.0f, 0.0f, 0.0f});
    ExpectRotationNear(follower->transform()->rotation(), scene.target->rotation());

    // At 60 frames a second a factor of 0.5 closes a thirtieth of what is left each frame.
    scene.target->SetPosition({60.0f, 0.0f, 0.0f});
    scene.target->SetRotation(Quaternion::identity);
    // Saved before the step, which overwrites the rotation that the expected blend starts from.
    const Quaternion turned = follower->transform()->rotation();
    scene.world.Step();
    ExpectVectorNear(follower->transform()->position(), {31.0f, 0.0f, 0.0f}, 1e-4f);
    ExpectRotationNear(follower->transform()->rotation(),
                       Quaternion::Lerp(turned, Quaternion::identity, 1.0f / 30));
    scene.world.Step();
    ExpectVectorNear(follower->transform()->position(), {31.0f + 29.0f / 30.0f, 0.0f, 0.0f}, 1e-4f);

    // A factor of 0 sticks to the target.
    follower->lazyFollowFactor = 0.0f;
    // With a factor of 0 the fraction is 1 and nothing is divided, so each jump is closed within
    // its own frame, in either direction.
    for (float x : {-5.0f, 12.0f, 3.5f}) {
        scene.target->SetPosition({x, 1.0f, 2.0f});
        scene.world.Step();
        ExpectVectorNear(follower->transform()->position(), {x, 1.0f, 2.0f});
    }
}

// Turning 90 degrees about y takes the target's local x to world -z, so it stands at (10, 0, 0) +
// (0, 0, -1) = (10, 0, -1) with a yaw of 90 + 45 = 135. In local terms the follower takes (1, 0,
// 0) and 45 as its own local pose, which its parent at (0, 5, 0) places at (1, 5, 0). A part whose
// flag is off keeps its starting value.
TEST(TransformFollower, ItsFlagsChooseWhatItFollowsAndInWhichSpace) {
    const struct {
        const char* name;
        bool localSpace;
        bool copyPosition;
        bool copyRotation;
        Vector3 position;  // the follower's, world
        float yaw;         // the follower's world rotation about y
    } cases[] = {
        // The target stands at local (1, 0, 0) under a parent at (10, 0, 0) turned 90 degrees about y;
        // the follower's parent stands at (0, 5, 0), unturned.
        {"world: both", false, true, true, {10.0f, 0.0f, -1.0f}, 135.0f},
        {"local: both", true, true, true, {1.0f, 5.0f, 0.0f}, 45.0f},
        {"position only", false, true, false, {10.0f, 0.0f, -1.0f}, 0.0f},
        {"rotation only", false, false, true, {0.0f, 5.0f, 0.0f}, 135.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FollowScene scene;
        Transform* targetParent = scene.world.Create("TargetParent")->transform();
        targetParent->SetPosition({10.0f, 0.0f, 0.0f});
        targetParent->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
        scene.target->SetParent(targetParent, false);
        scene.target->SetLocalPosition({1.0f, 0.0f, 0.0f});
        scene.target->SetLocalRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
        Transform* ownParent = scene.world.Create("OwnParent")->transform();
        ownParent->SetPosition({0.0f, 5.0f, 0.0f});
        auto* follower = scene.Add<TransformFollower>("Follower", [&](TransformFollower& f) {
            f.target = scene.target;
            f.localSpace = c.localSpace;
            f.copyPosition = c.copyPosition;
            f.copyRotation = c.copyRotation;
        });
        // Passing false keeps the local pose, so the follower starts on its parent at (0, 5, 0),
        // which is the position the rotation-only case expects to find unchanged.
        follower->transform()->SetParent(ownParent, false);
        // The first step includes the instant copy; the second goes through the blend alone, so
        // both paths have to agree on the flags.
        scene.world.Step(2);
        ExpectVectorNear(follower->transform()->position(), c.position, 1e-4f);
        ExpectRotationNear(follower->transform()->rotation(), Quaternion::Euler(0.0f, c.yaw, 0.0f));
    }
}

// The frames run in sequence, each starting where the last one left the follower, so the rows
// can't be reordered. Rising by 3 from y 1 moves 3/30 = 0.1, to 1.1. A rise that also slides is
// lazy on both axes: from (3, -2) towards (6, 1) each axis moves 0.1. A target that then stays
// still above the follower goes on being approached lazily.
TEST(TransformFollowerWithDirection, FollowsARisingTargetLazilyAndJoinsOneThatFallsOrSlidesAtOnce) {
    FollowScene scene;
    scene.target->SetPosition({0.0f, 1.0f, 0.0f});
    auto* follower =
        scene.Add<TransformFollowerWithDirection>("Marker", [&](TransformFollowerWithDirection& f) {
            f.SetTarget(scene.target);
            f.SetLazyFollowFactor(0.5f);
        });
    // Far from the target on each axis, so that the first step's jump can't be mistaken for a lazy
    // step.
    follower->transform()->SetPosition({7.0f, 7.0f, 7.0f});
    scene.world.Step();
    ExpectVectorNear(follower->transform()->position(), {0.0f, 1.0f, 0.0f});  // the first step jumps

    const struct {
        const char* name;
        Vector3 target;
        Vector3 follower;
    } frames[] = {
        {"rises: a thirtieth of the way", {0.0f, 4.0f, 0.0f}, {0.0f, 1.1f, 0.0f}},
        {"rises on", {0.0f, 4.0f, 0.0f}, {0.0f, 1.1f + 2.9f / 30.0f, 0.0f}},
        {"falls below it: joined at once", {0.0f, -2.0f, 0.0f}, {0.0f, -2.0f, 0.0f}},
        {"slides sideways: joined at once", {3.0f, -2.0f, 0.0f}, {3.0f, -2.0f, 0.0f}},
        {"rises and slides: lazily", {6.0f, 1.0f, 0.0f}, {3.1f, -1.9f, 0.0f}},
        {"still: stays", {6.0f, 1.0f, 0.0f}, {3.1f + 2.9f / 30.0f, -1.9f + 2.9f / 30.0f, 0.0f}},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.name);
        scene.target->SetPosition(frame.target);
        scene.world.Step();
        ExpectVectorNear(follower->transform()->position(), frame.follower, 1e-4f);
    }
}

// In world terms the source stands at (10, 0, 0) + (1, 2, 3) = (11, 2, 3), so copying x gives 11,
// while the local case gives 1. Axes without a flag keep the copier's own 7, 8 or 9. The copier
// has no parent, so its local position is also its world position.
TEST(CopyTransform, CopiesOnlyTheFlaggedAxesInLocalOrWorldTerms) {
    const struct {
        const char* name;
        bool x, y, z, rotation, localSpace;
        Vector3 position;  // the copier's local position afterwards
        bool turned;
    } cases[] = {
        // The source stands at local (1, 2, 3) under a parent at (10, 0, 0); the copier's object at
        // local (7, 8, 9) under no parent.
        {"x", true, false, false, false, false, {11.0f, 8.0f, 9.0f}, false},
        {"y and z", false, true, true, false, false, {7.0f, 2.0f, 3.0f}, false},
        {"nothing", false, false, false, false, false, {7.0f, 8.0f, 9.0f}, false},
        {"rotation", false, false, false, true, false, {7.0f, 8.0f, 9.0f}, true},
        {"x, local", true, false, false, false, true, {1.0f, 8.0f, 9.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FollowScene scene;
        Transform* parent = scene.world.Create("Parent")->transform();
        parent->SetPosition({10.0f, 0.0f, 0.0f});
        scene.target->SetParent(parent, false);
        scene.target->SetLocalPosition({1.0f, 2.0f, 3.0f});
        scene.target->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f));
        auto* copier = scene.Add<CopyTransform>("Copier", [&](CopyTransform& t) {
            t.source = scene.target;
            t.positionX = c.x;
            t.positionY = c.y;
            t.positionZ = c.z;
            t.rotation = c.rotation;
            t.localSpace = c.localSpace;
        });
        // Checked before any step: the default target is filled in during activation, not in the
        // first frame.
        EXPECT_EQ(copier->target.Get(), copier->transform()) << "an unset target is its own transform";
        copier->transform()->SetLocalPosition({7.0f, 8.0f, 9.0f});
        scene.world.Step();
        ExpectVectorNear(copier->transform()->localPosition(), c.position);
        ExpectRotationNear(copier->transform()->rotation(),
                           c.turned ? scene.target->rotation() : Quaternion::identity);
    }

    FollowScene scene;
    Transform* other = scene.world.Create("Other")->transform();
    // An explicit target is kept, and with x flagged but no source to read from, the step leaves
    // that target where it is.
    auto* sourceless = scene.Add<CopyTransform>("Sourceless", [&](CopyTransform& t) {
        t.target = other;
        t.positionX = true;
    });
    other->SetPosition({4.0f, 4.0f, 4.0f});
    scene.world.Step();
    EXPECT_EQ(sourceless->target.Get(), other);
    ExpectVectorNear(other->position(), {4.0f, 4.0f, 4.0f});
}

// The expected positions imply a direction of (-0.6, 0.6, -0.6), whose length is 1.03923 rather
// than 1. At an offset of 3 the object therefore stands (-1.8, 1.8, -1.8) from the target at (1,
// 1, 1), and the real distance is 3 x 1.03923, a little more than the offset.
TEST(DepthFollow, HoldsItsStartDistanceAlongTheUnnormalisedViewerDirection) {
    FollowScene scene;
    scene.target->SetPosition({1.0f, 1.0f, 1.0f});
    scene.target->SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    auto* depth = scene.Add<DepthFollow>("Shadow", [&](DepthFollow& d) { d.followTarget = scene.target; });
    // Placed after activation but before the first step, which measures the offset: from z 1 to z
    // 4 is 3. The step then moves the object, so this position survives only as a distance.
    depth->transform()->SetPosition({1.0f, 1.0f, 4.0f});
    scene.world.Step();
    EXPECT_FLOAT_EQ(depth->depthOffset, 3.0f);
    ExpectVectorNear(depth->transform()->position(), {-0.8f, 2.8f, -0.8f}, 1e-5f);
    EXPECT_NEAR(engine::Vector3::Distance(depth->transform()->position(), scene.target->position()),
                3.0f * 1.03923f, 1e-4f);
    ExpectRotationNear(depth->transform()->rotation(), scene.target->rotation());

    // A set offset and no rotation; the editor's button places it at once.
    auto* fixed = scene.Add<DepthFollow>("Fixed", [&](DepthFollow& d) {
        d.followTarget = scene.target;
        d.takeoffsetFromStartOffset = false;
        d.depthOffset = 2.0f;
        d.followRotation = false;
    });
    scene.target->SetPosition({0.0f, 0.0f, 0.0f});
    // Places the object with no world step in between: 2 x 0.6 = 1.2 on each axis from the origin.
    // The target is still turned by 30 degrees, so the identity rotation shows that the flag is
    // respected.
    fixed->ManualUpdate();
    ExpectVectorNear(fixed->transform()->position(), {-1.2f, 1.2f, -1.2f}, 1e-5f);
    ExpectRotationNear(fixed->transform()->rotation(), Quaternion::identity);
}

// The chain is worked from the front, each item using the pose its predecessor has just been
// given. An entry's offset applies to the item hanging from it: the lead's (0, 1, 0) plus the
// shared (0, 0, 1) puts the middle at (0, 1, 1) in the lead's frame, and the middle's zero offset
// leaves the tail at (0, 0, 1).
TEST(LazySweeper, EachItemHangsFromTheOneBeforeAndTurnsAfterItWithLagInTheLateStep) {
    FollowScene scene;
    Transform* lead = scene.target;
    lead->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Transform* middle = scene.world.Create("Middle")->transform();
    Transform* tail = scene.world.Create("Tail")->transform();
    // The lead bobs in its per-frame step; the chain follows it within the same frame.
    lead->gameObject()->AddComponent<TransformOscillator>()->magnitude = {0.0f, 2.0f, 0.0f};
    auto* sweeper = scene.Add<LazySweeper>("Sweeper", [&](LazySweeper& s) {
        s.positionDifference = {0.0f, 0.0f, 1.0f};
        s.sortedItems = {{lead, {0.0f, 1.0f, 0.0f}}, {middle, {0.0f, 0.0f, 0.0f}}, {tail, {}}};
    });
    sweeper->UpdateChildren();
    ASSERT_EQ(sweeper->sortedItems.size(), 3u) << "the stored chain stands at run time";

    scene.world.Step();
    const Vector3 leadNow = lead->position();
    // Makes sure the lead has left its start height, since otherwise a chain that lagged a frame
    // behind would pass as well.
    ASSERT_GT(leadNow.y, 0.0f);
    // (0, 1, 1) in the lead's frame, turned 90 degrees about y: (1, 1, 0) from it.
    ExpectVectorNear(middle->position(), leadNow + Vector3{1.0f, 1.0f, 0.0f}, 1e-4f);
    // The middle starts unturned, so its first frame takes it a sixth of the way from identity to
    // the lead's turn.
    const Quaternion middleTurn = Quaternion::Lerp(Quaternion::identity, lead->localRotation(), 1.0f / 6);
    ExpectRotationNear(middle->localRotation(), middleTurn);
    // The tail hangs from the middle as the middle now stands.
    ExpectVectorNear(tail->position(), middle->TransformPoint({0.0f, 0.0f, 1.0f}), 1e-4f);
    // The tail chases the middle's new turn, not the lead's, so it gets a sixth of a sixth and the
    // lag builds up along the chain.
    ExpectRotationNear(tail->localRotation(), Quaternion::Lerp(Quaternion::identity, middleTurn, 1.0f / 6));
}

// A time scale of 0 makes the frame time 0, and with a factor of 0 a plain division would be 0 /
// 0, which is not a number and would spoil the rotation. The components are therefore checked for
// being finite before the turn is compared.
TEST(LazySweeper, AFactorOfZeroSnapsTheTurnEvenInAFrameOfTimeZero) {
    FollowScene scene;
    Transform* lead = scene.target;
    lead->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Transform* item = scene.world.Create("Item")->transform();
    scene.Add<LazySweeper>("Sweeper", [&](LazySweeper& s) {
        s.lazyFollowFactor = 0.0f;
        s.sortedItems = {{lead, {}}, {item, {}}};
    });
    engine::Time::SetTimeScale(0.0f);
    scene.world.Step();
    const Quaternion turned = item->localRotation();
    EXPECT_TRUE(std::isfinite(turned.x) && std::isfinite(turned.y) && std::isfinite(turned.z) &&
                std::isfinite(turned.w));
    ExpectRotationNear(turned, lead->localRotation());
    // The time scale is static and outlives this scene, so it is put back for the tests that run
    // later in the same process.
    engine::Time::SetTimeScale(1.0f);
}
