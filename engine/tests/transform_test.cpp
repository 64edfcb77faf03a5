// Transforms: poses under parents, reparenting, the changed flag, hierarchy queries and finding.

#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

// Compares each component with an absolute tolerance, since rotations and scales leave rounding
// errors that exact equality would reject.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// An empty component type that gives the searches by type something to find.
struct Marker : Behaviour {};
struct Other : Behaviour {};

// GoogleTest builds a new fixture for each test, so objects made in one world do not carry over to
// the next test.
class TransformTest : public ::testing::Test {
  protected:
    testkit::TestWorld world;
};

}  // namespace

TEST_F(TransformTest, PointsRoundTripUnderARotatedNonUniformlyScaledParent) {
    GameObject* parent = world.Create("parent");
    parent->transform()->SetPosition({1, 2, 3});
    parent->transform()->SetRotation(Quaternion::Euler(30, 45, 10));
    // Uneven scale together with a rotation makes the order of the steps matter: a transform that
    // rotated before scaling would give other points, which equal scales would hide.
    parent->transform()->SetLocalScale({2, 0.5f, 3});
    GameObject* child = world.Create("child", parent);
    child->transform()->SetLocalPosition({1, 1, 1});

    const Vector3 p{0.3f, -4, 7};
    ExpectNear(parent->transform()->InverseTransformPoint(parent->transform()->TransformPoint(p)), p);
    // The child's local (1, 1, 1) is scaled to (2, 0.5, 3), then rotated and then moved by the
    // parent's position; TransformPoint must take the same path.
    ExpectNear(child->transform()->position(), parent->transform()->TransformPoint({1, 1, 1}));
    // Directions use the rotation only.
    ExpectNear(parent->transform()->TransformDirection(Vector3::forward), parent->transform()->forward());
    // With the scale applied, the forward vector would come out 3 long instead of 1.
    EXPECT_NEAR(parent->transform()->TransformDirection(Vector3::forward).magnitude(), 1.0f, 1e-5f);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    GameObject* parent = world.Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* a = world.Create("a");
    a->transform()->SetPosition({1, 2, 3});
    GameObject* b = world.Create("b");
    b->transform()->SetPosition({1, 2, 3});

    // With true the world position stays, so the local values are worked out anew against the
    // moved and turned parent.
    a->transform()->SetParent(parent->transform(), true);
    ExpectNear(a->transform()->position(), {1, 2, 3});
    // With false the local values stay as they are and are now read relative to the parent, so the
    // object moves in the world.
    b->transform()->SetParent(parent->transform(), false);
    ExpectNear(b->transform()->localPosition(), {1, 2, 3});
    ExpectNear(b->transform()->position(), parent->transform()->TransformPoint({1, 2, 3}));
    EXPECT_EQ(parent->transform()->childCount(), 2);
    // Children are numbered from 0 in the order attached: `a` came first, so `b` is 1.
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(b->transform()->HierarchyPath(), "parent/b");

    // Without a parent the object becomes a root of its scene again, and its sibling index then
    // counts among the scene's roots.
    b->transform()->SetParent(nullptr);
    EXPECT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(b->scene()->RootIndexOf(b), b->transform()->GetSiblingIndex());
}

TEST_F(TransformTest, AMovedParentSetsTheChildsChangedFlagUntilCleared) {
    GameObject* parent = world.Create("parent");
    GameObject* child = world.Create("child", parent);
    EXPECT_TRUE(child->transform()->hasChanged);  // new transforms start set
    // Both flags are cleared first, so a set flag on the child can only come from the parent's
    // SetPosition below.
    child->transform()->hasChanged = false;
    parent->transform()->hasChanged = false;
    parent->transform()->SetPosition(parent->transform()->position());  // equal values count too
    EXPECT_TRUE(child->transform()->hasChanged);
    world.Step();
    EXPECT_TRUE(child->transform()->hasChanged);  // only user code clears it
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
    GameObject* go = world.Create("e");
    go->transform()->SetEulerAngles({-90, 0, 0});
    // The angle comes back in the 0 to 360 range: -90 + 360 = 270.
    ExpectNear(go->transform()->eulerAngles(), {270, 0, 0}, 1e-3f);
}

TEST_F(TransformTest, ChildSearchesSkipInactiveBranchesUnlessAsked) {
    GameObject* root = world.Create("root");
    GameObject* off = world.Create("off", root);
    GameObject* deep = world.Create("deep", off);
    deep->AddComponent<Marker>();
    // Only `off` is switched off. `deep` is not touched itself, but it lies in an inactive branch,
    // so the default search from the root passes it by.
    off->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 1u);
    // The upward search starts at the object itself, so `deep` finds its own component.
    EXPECT_EQ(deep->GetComponentInParent<Marker>(true), deep->GetComponent<Marker>());
    // Find follows a path of names relative to the root and, unlike the component search, reaches
    // into the inactive branch without being asked.
    EXPECT_EQ(root->transform()->Find("off/deep"), deep->transform());
}

TEST_F(TransformTest, FindByNameIgnoresInactiveObjectsAndSeesPersistentOnes) {
    GameObject* keep = world.Create("Keeper");
    GameObject::DontDestroyOnLoad(keep);
    // The object has left its former scene for the persistent one, so finding it by name below
    // shows that the search covers that scene as well.
    EXPECT_EQ(keep->scene(), SceneManager::PersistentScene());
    GameObject* hidden = world.Create("Hidden");
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("Keeper"), keep);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
}

TEST_F(TransformTest, ParentingCycleIsRefused) {
    GameObject* a = world.Create("a");
    GameObject* b = world.Create("b", a);
    // `b` is already a child of `a`, so this would close a loop in which a walk up the parents
    // never ends. The call changes nothing: `a` stays a root and `b` keeps its parent.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), a->transform());
}
