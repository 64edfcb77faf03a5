/*
 * Exercises re-parenting with and without a cached pose, the refusals and the resets of
 * TransformTools. Each case builds its own Rig, a tool object under Home with a separate, turned
 * Dock as the other parent. Poses put back from saved values are compared exactly, while those
 * worked out through a parent are compared with a tolerance.
 */
#include "game/foundation/util/transform_tools.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/util/register_util_types.h"
#include "testkit/test_world.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Allows for the rounding that comes from combining a parent's rotation and position with a local
// pose.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Home is not rotated, so the tool's local x of 2 puts it at world x = 1 + 2 = 3. The pointers
// refer to objects of this world and must not be used once the Rig is gone.
struct Rig {
    testkit::TestWorld world;
    engine::Transform* home;
    engine::Transform* dock;
    TransformTools* tools;
    engine::Transform* self;

    Rig() {
        home = world.Create("Home")->transform();
        home->SetPosition({1.0f, 0.0f, 0.0f});
        dock = world.Create("Dock")->transform();
        // The quarter turn and the offset make the tool's local pose under Dock differ from its
        // world pose, so mixing the two up shows.
        dock->SetPositionAndRotation({0.0f, 5.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
        // Siblings on both sides put the tool at index 1. If it were simply appended on its
        // return, it would end up at index 2 and the caching case would notice.
        world.Create("Before", home->gameObject());
        tools = world.Spawn<TransformTools>("Tool", home->gameObject());
        world.Create("After", home->gameObject());
        self = tools->transform();
        self->SetLocalPositionAndRotation({2.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 0.0f, 30.0f));
    }
};

}  // namespace

TEST(TransformTools, CachingChangesNothingVisible) {
    Rig rig;
    const Vector3 position = rig.self->localPosition();
    const Quaternion rotation = rig.self->localRotation();
    rig.tools->CacheLocalTransformForReparent(rig.dock);
    EXPECT_EQ(rig.self->parent(), rig.home);
    EXPECT_EQ(rig.self->GetSiblingIndex(), 1);
    EXPECT_EQ(rig.self->localPosition(), position);
    EXPECT_EQ(rig.self->localRotation(), rotation);
}

TEST(TransformTools, ReparentJumpsToThePoseCachedForAParentOfTheSameName) {
    Rig rig;
    rig.tools->CacheLocalTransformForReparent(rig.dock);
    // Taken before Home moves, this is world (3, 0, 0). Afterwards the tool sits at (-5, 3, 2), so
    // only the cached pose can bring it back.
    const Vector3 cachedWorld = rig.self->position();
    // The object moves on, and a different object named like the cached parent takes its place.
    rig.home->SetPosition({-7.0f, 3.0f, 2.0f});
    engine::Transform* lookalike = rig.world.Create("Dock")->transform();
    // With the same pose as Dock, the lookalike turns the cached local pose into the same world
    // position. Renaming the old Dock leaves the entry intact, because its key was taken from the
    // name at caching time.
    lookalike->SetPositionAndRotation(rig.dock->position(), rig.dock->rotation());
    rig.dock->gameObject()->name = "Old dock";

    rig.tools->ReparentUsingCachedLocalTransform(lookalike);
    EXPECT_EQ(rig.self->parent(), lookalike);
    ExpectNear(rig.self->position(), cachedWorld);
}

TEST(TransformTools, ReparentWithoutACachedPoseChangesNothing) {
    Rig rig;
    rig.world.log().ExpectError("no pose was cached for a parent named Dock");
    const Vector3 before = rig.self->position();
    // Dock itself is a valid parent, so the refusal comes from the empty cache, and the object
    // must stay under Home with its position untouched.
    rig.tools->ReparentUsingCachedLocalTransform(rig.dock);
    EXPECT_EQ(rig.self->parent(), rig.home);
    EXPECT_EQ(rig.self->position(), before);
    EXPECT_EQ(rig.world.log().Count(engine::LogLevel::Error), 1);
}

TEST(TransformTools, ParentsInsideTheObjectOrMissingAreRefused) {
    Rig rig;
    rig.world.log().ExpectError("TransformTools");
    engine::Transform* inside = rig.world.Create("Inside", rig.self->gameObject())->transform();
    rig.tools->CacheLocalTransformForReparent(inside);
    rig.tools->ReparentUsingCachedLocalTransform(inside);
    rig.tools->Reparent(inside);
    rig.tools->CacheLocalTransformForReparent(nullptr);
    // One error for each refused call: three for the parent inside the object and one for the
    // missing parent.
    EXPECT_EQ(rig.world.log().Count(engine::LogLevel::Error), 4);
    EXPECT_EQ(rig.self->parent(), rig.home);

    // A null parent is refused for caching but valid here, and it is checked after the count
    // because it must move the object.
    rig.tools->Reparent(nullptr);  // to the scene root, keeping the world pose
    EXPECT_EQ(rig.self->parent(), nullptr);
    ExpectNear(rig.self->position(), {3.0f, 0.0f, 0.0f});
}

TEST(TransformTools, ResetLocalTransformResetsOnlyWhatIsAsked) {
    Rig rig;
    RegisterUtilTypes();
    const engine::TypeInfo* type = engine::TypeRegistry::FindFor<TransformTools>();
    ASSERT_NE(type, nullptr);
    const Vector3 scale(2.0f, 2.0f, 2.0f);
    // Each flag is tried alone and then all together, so a reset that touches a part not asked for
    // is caught.
    const struct {
        bool position, rotation, scale;
    } cases[] = {{false, true, false}, {true, false, false}, {false, false, true}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << c.rotation << c.scale);
        // Set afresh for each case, since the one before has already reset part of the pose.
        rig.self->SetLocalPositionAndRotation({2.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 0.0f, 30.0f));
        rig.self->SetLocalScale(scale);
        // As the logic graphs call it: by name.
        const engine::Value flags[] = {c.position, c.rotation, c.scale};
        ASSERT_TRUE(type->Invoke("ResetLocalTransform", rig.tools, flags));
        EXPECT_EQ(rig.self->localPosition(), c.position ? Vector3() : Vector3(2.0f, 0.0f, 0.0f));
        // Checked in both directions: the 30 degree turn differs from identity, so equality must
        // hold exactly when the rotation was to be reset.
        EXPECT_EQ(rig.self->localRotation() == Quaternion::identity, c.rotation);
        EXPECT_EQ(rig.self->localScale(), c.scale ? Vector3::one : scale);
    }
}
