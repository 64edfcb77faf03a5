/*
 * Checks rigid frames made of a rotation and a translation: their inverse, their product, the
 * conversion of points between them and their construction from a scene transform. The algebra
 * tests share two frames turned about all three axes, so that a swapped order or a missed rotation
 * shows in the result.
 */
#include "game/foundation/util/frame_transform.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "testkit/test_world.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

const FrameTransform kFrame(Quaternion::Euler(30.0f, 70.0f, -20.0f), Vector3(1.0f, -2.0f, 3.5f));
const FrameTransform kOther(Quaternion::Euler(-10.0f, 5.0f, 80.0f), Vector3(-4.0f, 0.5f, 2.0f));

}  // namespace

TEST(FrameTransform, AFrameTimesItsInverseIsTheIdentity) {
    const FrameTransform products[] = {kFrame * FrameTransform::Inverse(kFrame),
                                       FrameTransform::Inverse(kFrame) * kFrame};
    for (const FrameTransform& product : products) {
        EXPECT_NEAR(Quaternion::Angle(product.Orientation, Quaternion::identity), 0.0f, 1e-3f);
        ExpectNear(product.Translation, Vector3());
    }
    const Vector3 p(0.25f, 7.0f, -3.0f);
    // Going out through a frame and back in through the same one must cancel, leaving the point as
    // it was.
    ExpectNear(FrameTransform::ConvertPointBetweenFrames(p, kFrame, kFrame), p);
}

TEST(FrameTransform, ProductsApplyTheRightFrameFirst) {
    const Vector3 p(1.0f, 2.0f, 3.0f);
    // Rotations do not commute in general, so a product taken in the reverse order would put the
    // point elsewhere.
    ExpectNear((kOther * kFrame) * p, kOther * (kFrame * p));
    // A point of kFrame seen from kOther: mapping it back out through kOther lands where kFrame put it.
    ExpectNear(kOther * FrameTransform::ConvertPointBetweenFrames(p, kFrame, kOther), kFrame * p);
}

TEST(FrameTransform, TakesTheWorldOrLocalPoseOfATransform) {
    testkit::TestWorld world;
    engine::Transform* parent = world.Create("Parent")->transform();
    engine::Transform* child = world.Create("Child", parent->gameObject())->transform();
    // The parent's quarter turn about y carries the child's local (0, 0, 1) onto x, so its world
    // position is (11, 0, 0) while the local pose stays as set.
    parent->SetPositionAndRotation({10.0f, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    child->SetLocalPositionAndRotation({0.0f, 0.0f, 1.0f}, Quaternion::Euler(0.0f, 0.0f, 45.0f));

    const FrameTransform local(child, true);
    ExpectNear(local.Translation, {0.0f, 0.0f, 1.0f});
    const FrameTransform worldFrame(child, false);
    ExpectNear(worldFrame.Translation, child->position());
    EXPECT_EQ(worldFrame.Orientation, child->rotation());

    // Starting from a frame that is not the identity shows that a null transform overwrites the
    // old values.
    FrameTransform none(kFrame);
    none.Set(nullptr, false);
    EXPECT_EQ(none.Orientation, Quaternion::identity);
    ExpectNear(none.Translation, Vector3());
}
