// 2-D bodies as animated scenery uses them: a kinematic block carried by a turning parent, and a block
// let go as a dynamic body from rest.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody_2d.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

constexpr float kTolerance = 1e-4f;

class TurningParent : public Behaviour {
  public:
    void FixedUpdate() override { transform()->Rotate({0.0f, 0.0f, 3.0f}); }
};

TEST(Rigidbody2D, AKinematicBodyFollowsATurningParentAndFallsFromRestOnceDynamic) {
    testkit::TestWorld world(Time::kDefaultFixedDeltaTime);
    auto* rotator = world.Spawn<TurningParent>("Rotator");
    auto* body = world.Spawn<Rigidbody2D>("Block", rotator->gameObject());
    body->SetIsKinematic(true);
    body->transform()->SetLocalPosition({2.0f, 0.0f, 0.0f});

    world.Step(30);  // one fixed step a frame: 90 degrees
    EXPECT_NEAR(0.0f, body->transform()->position().x, kTolerance);
    EXPECT_NEAR(2.0f, body->transform()->position().y, kTolerance);
    EXPECT_NEAR(0.0f, body->position().x, kTolerance);
    EXPECT_NEAR(2.0f, body->position().y, kTolerance);
    EXPECT_NEAR(90.0f, body->rotation(), 1e-2f);

    // The rotator stops; the block is let go from rest.
    rotator->SetEnabled(false);
    body->velocity = Vector2::zero;
    body->SetIsKinematic(false);
    const int n = 5;
    world.Step(n);
    const float h = Time::fixedDeltaTime();
    EXPECT_NEAR(0.0f, body->transform()->position().x, kTolerance);
    EXPECT_NEAR(2.0f - 9.81f * h * h * n * (n + 1) / 2.0f, body->transform()->position().y, kTolerance);
}

TEST(Rigidbody2D, SwitchingToDynamicKeepsTheVelocityTheGameSet) {
    testkit::TestWorld world(Time::kDefaultFixedDeltaTime);
    auto* body = world.Spawn<Rigidbody2D>("Block");
    body->SetIsKinematic(true);
    body->gravityScale = 0.0f;
    body->velocity = {1.0f, 0.0f};
    body->SetIsKinematic(false);
    world.Step(10);
    EXPECT_NEAR(10.0f * Time::fixedDeltaTime(), body->transform()->position().x, kTolerance);
}

}  // namespace
