// Physics: ray casts against box and sphere colliders under the transform hierarchy, layer masks and
// the caller's fixed array; layer names; 2-D bodies stepped after each fixed step.

#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/sphere_collider.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

constexpr float kTolerance = 1e-4f;

// The expected value comes first here; exchanging the arguments would still pass or fail alike but
// would mislabel the values in the failure text.
void ExpectNear(const Vector3& expected, const Vector3& actual, float tolerance = kTolerance) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Starting at the origin and running along +z, its hit distances equal the z of the hit point.
const Ray kForwardFromOrigin{Vector3::zero, Vector3::forward};

// The size is left at its default of one unit, so the faces lie 0.5 from the position: a box at z
// = 4 is hit at 3.5.
BoxCollider* BoxAt(testkit::TestWorld& world, const std::string& name, const Vector3& position) {
    auto* box = world.Spawn<BoxCollider>(name);
    box->transform()->SetPosition(position);
    return box;
}

// Reads the first count entries and asks each for its collider's object, so count must be the
// number of hits the cast returned, not the size of the array.
std::vector<std::string> HitNames(const RaycastHit* hits, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(hits[i].gameObject()->name);
    return names;
}

// --- Ray casts ------------------------------------------------------------------------------------

TEST(Physics, LayerMaskSelectsColliders) {
    testkit::TestWorld world;
    BoxCollider* box = BoxAt(world, "Box", {0.0f, 0.0f, 5.0f});
    box->gameObject()->layer = 1;

    RaycastHit hit;
    // A mask holds one bit per layer. Bit 0 does not select a box on layer 1, so the ray passes
    // through it.
    EXPECT_FALSE(Physics::Raycast(kForwardFromOrigin, hit, Mathf::Infinity, 1 << 0));
    // The checks below read through the hit, so a miss has to end the test here.
    ASSERT_TRUE(Physics::Raycast(kForwardFromOrigin, hit, Mathf::Infinity, 1 << 1));
    EXPECT_EQ(box, hit.collider);
    EXPECT_EQ(1, hit.gameObject()->layer);

    // The default mask leaves out only the ignore-raycast layer; layer 31 is the sign bit.
    box->gameObject()->layer = Layers::IgnoreRaycast;
    EXPECT_FALSE(Physics::Raycast(kForwardFromOrigin, hit));
    EXPECT_TRUE(Physics::Raycast(kForwardFromOrigin, hit, Mathf::Infinity, Physics::kAllLayers));
    box->gameObject()->layer = 31;
    EXPECT_TRUE(Physics::Raycast(kForwardFromOrigin, hit));
    box->gameObject()->layer = 40;  // no layer: never matches, and no undefined shift
    EXPECT_FALSE(Physics::Raycast(kForwardFromOrigin, hit, Mathf::Infinity, Physics::kAllLayers));
}

TEST(Physics, NearestHitAndMaximumDistance) {
    testkit::TestWorld world;
    // The farther box is registered first, so a cast that stopped at the first collider it found
    // would return the wrong one.
    BoxAt(world, "Far", {0.0f, 0.0f, 9.0f});
    BoxAt(world, "Near", {0.0f, 0.0f, 4.0f});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForwardFromOrigin, hit));
    EXPECT_EQ("Near", hit.gameObject()->name);
    EXPECT_FLOAT_EQ(3.5f, hit.distance);
    ExpectNear({0.0f, 0.0f, 3.5f}, hit.point);
    ExpectNear(Vector3::back, hit.normal);

    EXPECT_TRUE(Physics::Raycast(kForwardFromOrigin, hit, 3.5f));  // the bound is inclusive
    EXPECT_FALSE(Physics::Raycast(kForwardFromOrigin, hit, 3.4f));
    EXPECT_FALSE(Physics::Raycast(kForwardFromOrigin, hit, 0.0f));
    EXPECT_FALSE(Physics::Raycast(kForwardFromOrigin, hit, -1.0f));
    // Each ordered comparison with NaN is false, so a check that merely rejects distances above
    // the limit would let this hit through.
    EXPECT_FALSE(Physics::Raycast(kForwardFromOrigin, hit, Mathf::Infinity * 0.0f));  // NaN
}

TEST(Physics, NonAllocKeepsTheNearestInRegistrationOrder) {
    testkit::TestWorld world;
    // Registered out of distance order, so keeping "the first N" or sorting would both show.
    BoxAt(world, "D", {0.0f, 0.0f, 40.0f});
    BoxAt(world, "A", {0.0f, 0.0f, 10.0f});
    BoxAt(world, "E", {0.0f, 0.0f, 50.0f});
    BoxAt(world, "C", {0.0f, 0.0f, 30.0f});
    BoxAt(world, "B", {0.0f, 0.0f, 20.0f});
    BoxAt(world, "Behind", {0.0f, 0.0f, -10.0f});

    RaycastHit all[8];
    // The array has room for all hits, so they come back in registration order and unsorted. The
    // box behind the origin is not among them.
    EXPECT_EQ(5, Physics::RaycastNonAlloc(kForwardFromOrigin, all));
    EXPECT_EQ((std::vector<std::string>{"D", "A", "E", "C", "B"}), HitNames(all, 5));

    RaycastHit three[3];
    ASSERT_EQ(3, Physics::RaycastNonAlloc(kForwardFromOrigin, three));
    // With three slots the hits at 40 and 50 give way to nearer ones. The survivors keep their
    // registration order, which is why C at 30 comes before B at 20.
    EXPECT_EQ((std::vector<std::string>{"A", "C", "B"}), HitNames(three, 3));

    // The limit applies to the face that is hit, not to the centre: A at 9.5 and B at 19.5 are
    // within 25, C at 29.5 is not.
    EXPECT_EQ(2, Physics::RaycastNonAlloc(kForwardFromOrigin, all, 25.0f));
    // An empty span has no slot to replace, so the search for the farthest kept hit must not run
    // on it.
    EXPECT_EQ(0, Physics::RaycastNonAlloc(kForwardFromOrigin, std::span<RaycastHit>()));
    EXPECT_EQ(5u, Physics::RaycastAll(kForwardFromOrigin).size());
}

TEST(Physics, HitsARotatedNonUniformlyScaledBoxUnderItsParent) {
    testkit::TestWorld world;
    GameObject* parent = world.Create("Parent");
    parent->transform()->SetPositionAndRotation({0.0f, 0.0f, 10.0f}, Quaternion::Euler(0.0f, 30.0f, 0.0f));
    // The box has no local offset, so its centre is the parent's position and its axes are the
    // parent's, turned by 30 degrees about y.
    auto* box = world.Spawn<BoxCollider>("Box", parent);
    box->transform()->SetLocalScale({1.0f, 1.0f, 3.0f});

    // Local x spans 0.5 either side, local z 1.5: along world z the local x faces come first, at
    // 0.5 / sin(30) = 1 before the centre. Ignoring the scale would find the z face at 0.577.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForwardFromOrigin, hit));
    EXPECT_NEAR(9.0f, hit.distance, kTolerance);
    ExpectNear({0.0f, 0.0f, 9.0f}, hit.point);
    // The face that is hit looks along the local x axis, which the turn takes to (cos 30, 0, -sin
    // 30). The normal must be brought back to world space at unit length in spite of the scale.
    ExpectNear({0.8660254f, 0.0f, -0.5f}, hit.normal);

    // A ray along the local z axis meets the scaled end face.
    const Vector3 axis = parent->transform()->forward();
    // The ray starts 5 units before the centre and the end face lies 0.5 * 3 = 1.5 from it, which
    // leaves 3.5.
    ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0.0f, 0.0f, 10.0f) - axis * 5.0f, axis), hit));
    EXPECT_NEAR(3.5f, hit.distance, kTolerance);
    ExpectNear(-axis, hit.normal);

    const Bounds bounds = box->bounds();
    ExpectNear({0.0f, 0.0f, 10.0f}, bounds.center);
    // The world box has to enclose the turned one, so each half size adds the shares of both local
    // axes: x is 0.433 + 0.75 = 1.183 and z is 0.25 + 1.299 = 1.549.
    ExpectNear({0.5f * 0.8660254f + 1.5f * 0.5f, 0.5f, 0.5f * 0.5f + 1.5f * 0.8660254f}, bounds.extents);
}

TEST(Physics, SphereRadiusGrowsWithTheLargestScaleComponent) {
    testkit::TestWorld world;
    auto* sphere = world.Spawn<SphereCollider>("Sphere");
    sphere->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    // Size counts, not sign: the largest component is 4, and 4 times the default radius of 0.5
    // gives 2.
    sphere->transform()->SetLocalScale({1.0f, -4.0f, 2.0f});
    sphere->center = {0.0f, 0.0f, 1.0f};  // scaled too: 2 units further
    EXPECT_FLOAT_EQ(2.0f, sphere->worldRadius());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForwardFromOrigin, hit));
    // The centre stands at 10 + 1 * 2 = 12 and the surface is 2 nearer.
    EXPECT_NEAR(10.0f, hit.distance, kTolerance);
    ExpectNear(Vector3::back, hit.normal);

    // A ray grazing past at 1.9 units hits; at 2.1 it misses.
    EXPECT_TRUE(Physics::Raycast(Ray({1.9f, 0.0f, 0.0f}, Vector3::forward), hit));
    // The x scale is just 1, yet the radius along x is 2 as well: the collider stays a sphere and
    // does not become an ellipsoid.
    EXPECT_FALSE(Physics::Raycast(Ray({2.1f, 0.0f, 0.0f}, Vector3::forward), hit));
    ExpectNear({0.0f, 0.0f, 12.0f}, sphere->bounds().center);
    ExpectNear({2.0f, 2.0f, 2.0f}, sphere->bounds().extents);
}

TEST(Physics, SkipsDisabledInactiveAndOriginContainingColliders) {
    testkit::TestWorld world;
    BoxCollider* disabled = BoxAt(world, "Disabled", {0.0f, 0.0f, 2.0f});
    BoxCollider* inactive = BoxAt(world, "Inactive", {0.0f, 0.0f, 3.0f});
    BoxCollider* around = BoxAt(world, "Around", {0.0f, 0.0f, 0.0f});
    auto* aroundSphere = world.Spawn<SphereCollider>("AroundSphere");
    // With half a size of 2 this box surrounds the ray's origin. So does the sphere, which was
    // left at the default position, and neither may report a hit.
    around->size = {4.0f, 4.0f, 4.0f};
    BoxAt(world, "Hit", {0.0f, 0.0f, 6.0f});
    disabled->SetEnabled(false);
    inactive->gameObject()->SetActive(false);

    RaycastHit hits[8];
    int count = Physics::RaycastNonAlloc(kForwardFromOrigin, hits);
    EXPECT_EQ((std::vector<std::string>{"Hit"}), HitNames(hits, count));

    // Enabling again joins the end of the registration order.
    disabled->SetEnabled(true);
    inactive->gameObject()->SetActive(true);
    count = Physics::RaycastNonAlloc(kForwardFromOrigin, hits);
    // Switching a collider off removes it from the order and switching it on appends it, so these
    // two now follow Hit although they stand nearer.
    EXPECT_EQ((std::vector<std::string>{"Hit", "Disabled", "Inactive"}), HitNames(hits, count));

    // The single-collider cast follows the same rules.
    RaycastHit hit;
    EXPECT_FALSE(around->Raycast(kForwardFromOrigin, hit, Mathf::Infinity));
    EXPECT_FALSE(aroundSphere->Raycast(kForwardFromOrigin, hit, Mathf::Infinity));
    disabled->SetEnabled(false);
    EXPECT_FALSE(disabled->Raycast(kForwardFromOrigin, hit, Mathf::Infinity));
    // Despite its name this object was activated again above, so it can be hit.
    EXPECT_TRUE(inactive->Raycast(kForwardFromOrigin, hit, Mathf::Infinity));
    EXPECT_EQ(inactive, hit.collider);
}

TEST(Physics, QueriesSeeTransformsAsTheyStandNow) {
    testkit::TestWorld world;
    BoxCollider* box = BoxAt(world, "Box", {5.0f, 0.0f, 5.0f});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(kForwardFromOrigin, hit));
    // No step runs between the move and the cast, so the query has to read the transform directly
    // and not a pose stored at the last step.
    box->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    EXPECT_TRUE(Physics::Raycast(kForwardFromOrigin, hit));
    // A scale of zero has no inverse, so a cast that works in the box's local space has to catch
    // this case before dividing.
    box->transform()->SetLocalScale(Vector3::zero);  // collapsed: nothing to hit
    EXPECT_FALSE(Physics::Raycast(kForwardFromOrigin, hit));

    Object::Destroy(box->gameObject());
    // The step lets the destruction take effect before the next cast.
    world.Step();
    EXPECT_FALSE(Physics::Raycast(kForwardFromOrigin, hit));
    // A miss clears the caller's hit. Without that it could still point at the destroyed box from
    // the earlier successful cast.
    EXPECT_EQ(nullptr, hit.collider);
}

TEST(Physics, ZeroDirectionHitsNothingWithAnErrorLine) {
    testkit::TestWorld world;
    world.log().ExpectError("zero direction");
    BoxAt(world, "Box", {0.0f, 0.0f, 0.0f});
    Ray ray;
    ray.direction = Vector3::zero;
    RaycastHit hits[2];
    // The cast is refused before it looks at the box, and logs a single line for the whole query.
    EXPECT_EQ(0, Physics::RaycastNonAlloc(ray, hits));
    EXPECT_EQ(1, world.log().Count(LogLevel::Error, "zero direction"));
}

// --- Layers ---------------------------------------------------------------------------------------

TEST(LayerMask, NamesAndMasks) {
    testkit::TestWorld world;
    EXPECT_EQ(0, LayerMask::NameToLayer("Default"));
    EXPECT_EQ(Layers::Mirror, LayerMask::NameToLayer("Mirror"));
    EXPECT_EQ("LightTrigger", LayerMask::LayerToName(Layers::LightTrigger));
    // 20 is a valid layer without a name, so the empty result is not an error; 32 below is outside
    // the range and is one.
    EXPECT_EQ("", LayerMask::LayerToName(20));
    EXPECT_EQ((1 << Layers::Mirror) | (1 << Layers::Painting), LayerMask::GetMask("Mirror", "Painting"));
    // Default is layer 0 and its mask is 1 << 0 = 1: a layer number and its mask are different
    // values.
    EXPECT_EQ(1, LayerMask::GetMask(std::string("Default")));

    world.log().ExpectError("LayerMask");
    EXPECT_EQ(-1, LayerMask::NameToLayer("Mirrors"));
    // An unknown name adds no bit and the known ones still count. Its lookup gives -1, which must
    // not be used as a shift.
    EXPECT_EQ(1 << Layers::Painting, LayerMask::GetMask("Painting", "Nope"));
    EXPECT_EQ("", LayerMask::LayerToName(32));
    // The three errors are the unknown name, the unknown name inside GetMask, and index 32.
    EXPECT_EQ(3, world.log().Count(LogLevel::Error, "LayerMask"));
}

// --- 2-D bodies -----------------------------------------------------------------------------------

class FixedStepCounter : public Behaviour {
  public:
    // Counts the fixed steps that really ran, since a frame can contain none, one or several. The
    // tests below derive their expected values from it.
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST(Rigidbody2D, KinematicMoveLandsAtTheNextFixedStep) {
    testkit::TestWorld world(Time::kDefaultFixedDeltaTime);
    auto* body = world.Spawn<Rigidbody2D>("Body");
    auto* counter = body->gameObject()->AddComponent<FixedStepCounter>();
    body->SetIsKinematic(true);
    body->transform()->SetPosition({1.0f, 1.0f, 7.0f});
    body->transform()->SetEulerAngles({0.0f, 0.0f, 10.0f});

    // The move is only stored; position() keeps its old value until a fixed step carries it out.
    body->MovePosition({3.0f, -2.0f});
    body->MoveRotation(400.0f);
    EXPECT_EQ(Vector2(1.0f, 1.0f), body->position());  // not yet
    // One frame need not contain a fixed step, so stepping goes on until the counter has seen one.
    world.Step();
    while (counter->steps == 0) world.Step();
    // The z of 7 survives, because a 2-D body writes x and y and leaves the depth to the
    // transform.
    ExpectNear({3.0f, -2.0f, 7.0f}, body->transform()->position());
    // The transform reads back within 0 to 360, so 400 appears there as 40.
    EXPECT_NEAR(40.0f, body->transform()->eulerAngles().z, 1e-3f);
    EXPECT_FLOAT_EQ(400.0f, body->rotation());  // the body keeps counting past 360

    // Without a pending move it follows its transform and does not fall.
    body->transform()->SetPosition({-4.0f, 5.0f, 7.0f});
    world.Step(5);
    ExpectNear({-4.0f, 5.0f, 7.0f}, body->transform()->position());
    EXPECT_EQ(Vector2(-4.0f, 5.0f), body->position());
}

TEST(Rigidbody2D, DynamicBodyFallsBySemiImplicitEuler) {
    testkit::TestWorld world(1.0f / 60.0f);
    auto* body = world.Spawn<Rigidbody2D>("Body");
    auto* counter = body->gameObject()->AddComponent<FixedStepCounter>();
    body->gravityScale = 2.0f;
    body->velocity = {1.5f, 0.0f};
    body->transform()->SetPosition({0.0f, 10.0f, 3.0f});
    auto* still = world.Spawn<Rigidbody2D>("Still");
    // Static and Paused guard two separate ways to stay put: the body type and the simulated flag.
    // Both keep default gravity, so a missed check would show as a fall.
    still->bodyType = RigidbodyType2D::Static;
    auto* paused = world.Spawn<Rigidbody2D>("Paused");
    paused->simulated = false;

    world.Step(30);
    // The frame time and the fixed step can differ, so the number of steps is read from the
    // counter and not taken to be 30.
    const float n = static_cast<float>(counter->steps);
    const float h = Time::fixedDeltaTime();
    // With few steps the formulas for different integration orders lie close together, so a
    // minimum count keeps the comparison meaningful.
    ASSERT_GT(n, 10.0f);
    // v_k = -g s h k, so after n steps y has dropped by g s h^2 n(n+1)/2.
    const float drop = 9.81f * 2.0f * h * h * n * (n + 1.0f) / 2.0f;
    ExpectNear({1.5f * h * n, 10.0f - drop, 3.0f}, body->transform()->position(), 1e-3f);
    EXPECT_NEAR(-9.81f * 2.0f * h * n, body->velocity.y, 1e-3f);
    // The tolerance is zero: these bodies must not move at all.
    ExpectNear(Vector3::zero, still->transform()->position(), 0.0f);
    ExpectNear(Vector3::zero, paused->transform()->position(), 0.0f);
}

TEST(Rigidbody2D, SteppingReinstallsAfterEngineReset) {
    // The second round starts after the first world is gone. It catches an installed flag that
    // survives the reset while the stepping itself does not.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        testkit::TestWorld world(Time::kDefaultFixedDeltaTime);
        // Stepping is installed by the first body, not by the world, so a fresh world must start
        // without it.
        EXPECT_FALSE(Physics2D::installed());
        auto* body = world.Spawn<Rigidbody2D>("Body");
        EXPECT_TRUE(Physics2D::installed());
        world.Step(10);
        // The flag alone does not prove that bodies are stepped; falling below the start height
        // does.
        EXPECT_LT(body->position().y, 0.0f);
    }
}

}  // namespace
