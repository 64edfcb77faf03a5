// The tree levels: leaves travelling their pose chains, the growth their drivers read from the
// mechanisms, the stage face switches, the two-sided scalers and the slider actuators.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/line_renderer.h"
#include "game/characters/character_locomotion.h"
#include "game/characters/register_characters_types.h"
#include "game/logic/register_logic_types.h"
#include "game/logic/tree/leaf_growth_behaviour.h"
#include "game/logic/tree/nav_level_activator.h"
#include "game/logic/tree/register_tree_types.h"
#include "game/logic/tree/tree_actuators.h"
#include "game/logic/tree/tree_growth_drivers.h"
#include "game/logic/tree/two_sided_scalers.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "game/world/nav/nav_face_holder.h"
#include "testkit/game/nav_test_scene.h"

using engine::Quaternion;
using engine::Vector3;
using namespace GameLogic;

namespace {

// Absolute tolerance for blended positions and scales; interpolation in floats need not land
// exactly on the decimal values the tests write down.
constexpr float kEps = 1e-4f;

/// A stepped character that records where it was teleported.
class TeleportRecorder : public CharacterLocomotion {
  public:
    NavFace* teleportedTo = nullptr;
    int teleports = 0;
    // The base version is not called, so the walker is not moved and its step keeps whatever face
    // the test gave it. The count and the destination are the whole effect of a rescue here.
    void Teleport(NavFace* destination, engine::Transform* facingDir) override {
        teleportedTo = destination;
        ++teleports;
    }
};

// The scene the tests share: it registers the types they spawn and builds pose chains, leaves and
// stage groups in its world. Each test makes its own, so no growth or stage carries over from one
// test to the next.
struct TreeScene : navtest::NavScene {
    TreeScene() : NavScene(navtest::TopView(), {}, navtest::Rig::Present, true) {
        RegisterLogicTypes();
        RegisterCharactersTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterTreeTypes();
    }

    /// Four poses along x at 0, 10, 20 and 30, scaled 1 to 4, the third turned 90 degrees about z.
    std::vector<engine::Ref<engine::GameObject>> Poses() {
        std::vector<engine::Ref<engine::GameObject>> poses;
        for (int k = 0; k < 4; ++k) {
            engine::GameObject* pose = world.Create("Pose " + std::to_string(k));
            pose->transform()->SetPosition({10.0f * static_cast<float>(k), 0.0f, 0.0f});
            // With positions at 10k and scales at 1 + k, a growth g inside the chain can be read
            // straight off the result: x is 10g and the scale is 1 + g, so 1.25 must give 12.5 and
            // 2.25.
            const float s = 1.0f + static_cast<float>(k);
            pose->transform()->SetLocalScale({s, s, s});
            // Poses 2 and 3 share the turn, so rotation blends along the link from pose 1 to pose
            // 2 and holds along the last one.
            if (k >= 2) pose->transform()->SetLocalRotation(Quaternion::AngleAxis(90.0f, Vector3::forward));
            poses.emplace_back(pose);
        }
        return poses;
    }

    /// A leaf on the pose chain with its line, drawn from (0, -5, 0).
    LeafGrowthBehaviour* Leaf(engine::GameObject* parent = nullptr) {
        engine::GameObject* start = world.Create("Leaf Start");
        start->transform()->SetPosition({0.0f, -5.0f, 0.0f});
        engine::GameObject* object = world.Create("Leaf", parent);
        object->AddComponent<engine::LineRenderer>();
        auto* leaf = object->AddComponent<LeafGrowthBehaviour>();
        // Each leaf gets four poses of its own, so two leaves in one scene share no markers.
        leaf->targetPositions = Poses();
        leaf->initPos = start->transform();
        return leaf;
    }

    /// A stage group holding one face at the position, inactive until switched in.
    engine::Transform* Stage(const std::string& name, Vector3 position) {
        engine::GameObject* group = world.Create(name);
        // The group goes inactive before its face is added, so a face becomes available through a
        // stage switch and not through the setup.
        group->SetActive(false);
        engine::GameObject* face = world.Create(name + " Face", group);
        face->transform()->SetPosition(position);
        face->AddComponent<NavFaceHolder>();
        return group->transform();
    }

    // Comparing by component lets a failure name the axis that is off, and allows the tolerance
    // that == on vectors would not state.
    static void ExpectNear(Vector3 expected, Vector3 actual) {
        EXPECT_NEAR(expected.x, actual.x, kEps);
        EXPECT_NEAR(expected.y, actual.y, kEps);
        EXPECT_NEAR(expected.z, actual.z, kEps);
    }
    static std::vector<Vector3> Points(const engine::LineRenderer& line) {
        std::vector<Vector3> out;
        for (int i = 0; i < line.positionCount(); ++i) out.push_back(line.GetPosition(i));
        return out;
    }
};

}  // namespace

TEST(LeafGrowth, GrowthMovesALeafAlongItsLinkAndStopsPastTheChain) {
    TreeScene s;
    LeafGrowthBehaviour* leaf = s.Leaf();
    engine::Transform* t = leaf->transform();

    leaf->SetLevel(1.25f);  // a quarter of the way from pose 1 to pose 2
    TreeScene::ExpectNear({12.5f, 0.0f, 0.0f}, t->position());
    TreeScene::ExpectNear({2.25f, 2.25f, 2.25f}, t->localScale());
    EXPECT_TRUE(Quaternion::Slerp(Quaternion::identity, Quaternion::AngleAxis(90.0f, Vector3::forward),
                                  0.25f) == t->localRotation());
    // Growth 1.25 has passed poses 0 and 1, so max is 1 and the line has max + 3 = 4 points.
    const std::vector<Vector3> drawn = TreeScene::Points(*leaf->GetComponent<engine::LineRenderer>());
    ASSERT_EQ(4u, drawn.size());  // start, poses 0 and 1, the leaf
    TreeScene::ExpectNear({0.0f, -5.0f, 0.0f}, drawn[0]);
    TreeScene::ExpectNear({10.0f, 0.0f, 0.0f}, drawn[2]);
    TreeScene::ExpectNear({12.5f, 0.0f, 0.0f}, drawn[3]);

    // At or past the last link, and below the chain, nothing changes.
    for (const float g : {3.0f, 7.5f, -0.5f}) {
        // 3.0 and 7.5 both end at pose 3, which has no next pose, and -0.5 floors to -1, which has
        // no pose at all. No link is found in these cases, so the leaf keeps what growth 1.25 gave
        // it.
        SCOPED_TRACE(g);
        leaf->SetLevel(g);
        TreeScene::ExpectNear({12.5f, 0.0f, 0.0f}, t->position());
    }

    // The two-sided scalers keep the growth scale apart instead.
    leaf->useRotateScale = true;
    leaf->SetLevel(2.5f);
    // Growth 2.5 is halfway from scale 3 to scale 4. The transform still has the 2.25 of the
    // earlier call, while the position moves on to 25 as usual: the flag diverts the scale alone.
    TreeScene::ExpectNear({3.5f, 3.5f, 3.5f}, leaf->DesiredScale);
    TreeScene::ExpectNear({2.25f, 2.25f, 2.25f}, t->localScale());
    TreeScene::ExpectNear({25.0f, 0.0f, 0.0f}, t->position());
}

TEST(TreeGrowthDrivers, GrowthFromSlidersRotatorsAndMovers) {
    TreeScene s;
    auto* draggers = s.world.Spawn<DEPRECATED_TreeLevelDraggers>("Draggers");
    for (int k = 0; k < 2; ++k) {
        auto* dragger = s.world.Spawn<DEPRECATED_DraggerDriver>("Dragger");
        // The slide runs from -1 to 3, a range of 4 that does not start at zero, so a driver that
        // forgot to subtract the minimum would fail the cases below.
        dragger->minDisplacement = -1.0f;
        dragger->maxDisplacement = 3.0f;
        draggers->draggers.emplace_back(dragger);
    }
    struct DraggerCase {
        float first, second, growth;
    };
    // Growth is the number of sliders less the share each has opened. Displacement 1 is (1 + 1) /
    // 4 = 0.5 open and -1 is 0 open, so the last case gives 2 - 0.5 - 0 = 1.5.
    for (const DraggerCase& c : {DraggerCase{-1, -1, 2}, DraggerCase{3, 3, 0}, DraggerCase{1, -1, 1.5f}}) {
        draggers->draggers[0]->currentDisplacement(c.first);
        draggers->draggers[1]->currentDisplacement(c.second);
        EXPECT_FLOAT_EQ(c.growth, draggers->Growth()) << c.first << ", " << c.second;
    }
    // A slide without a range counts as fully open.
    draggers->draggers[0]->maxDisplacement = -1.0f;
    // The first slider now has equal limits and takes off a whole 1 instead of dividing by zero;
    // the second is still at its minimum and takes off nothing, so 2 - 1 - 0 = 1.
    EXPECT_FLOAT_EQ(1.0f, draggers->Growth());

    auto* rotator = s.world.Spawn<DEPRECATED_TreeLevelRotator>("Rotator");
    rotator->rotator = s.world.Spawn<DEPRECATED_RotatorDriver>("Driver");
    rotator->rotator->currentAngle(-135.0f);
    // One level is 90 degrees and the sign is dropped: 135 / 90 = 1.5.
    EXPECT_FLOAT_EQ(1.5f, rotator->Growth());

    auto* movers = s.world.Spawn<TreeLevelMovers>("Movers");
    Mover* a = s.world.Spawn<Mover>("Mover A");
    Mover* b = s.world.Spawn<Mover>("Mover B");
    movers->movers = {engine::Ref<Mover>(a), engine::Ref<Mover>(b)};
    a->limits.minDisplacement = 0.0f;
    a->limits.maxDisplacement = 4.0f;
    b->limits.minDisplacement = 0.0f;
    b->limits.maxDisplacement = 0.0f;
    a->motionInfo.CurrentDisplacement = 1.0f;
    EXPECT_FLOAT_EQ(0.75f, movers->Growth());  // 2 - 1/4 - 1 (no range: open)

    movers->motionType = MoverLimits::MotionType::Rotate;
    movers->bounce = true;
    // Two levels make the growth rise to 2 at 180 degrees and fall back to 0 at 360. A total of
    // 270 is 90 short of the full cycle and gives 1; -450 counts as 450, which is 90 into the
    // second cycle, and gives 1 as well.
    movers->numberOfLevels = 2;
    struct AngleCase {
        float total, growth;
    };
    // The ping-pong over two levels of 90 degrees, rounded to whole degrees with halves to even.
    for (const AngleCase& c : {AngleCase{90, 1}, AngleCase{180, 2}, AngleCase{270, 1}, AngleCase{360, 0},
                               AngleCase{0.5f, 0}, AngleCase{1.5f, 2.0f / 90.0f}, AngleCase{-450, 1}}) {
        // The total is split evenly because growth adds up both movers. Halving is exact in binary
        // for these values, so 0.5 and 1.5 arrive as true halves and round to the even 0 and 2.
        a->motionInfo.CurrentAngle = c.total / 2.0f;
        b->motionInfo.CurrentAngle = c.total / 2.0f;
        EXPECT_NEAR(c.growth, movers->Growth(), 1e-6f) << c.total;
    }
    movers->bounce = false;
    a->motionInfo.CurrentAngle = -90.0f;
    b->motionInfo.CurrentAngle = 45.0f;
    // Magnitudes are added, not signed angles: 90 + 45 = 135 degrees gives 1.5, where a signed sum
    // of -45 would give 0.5.
    EXPECT_FLOAT_EQ(1.5f, movers->Growth());
}

TEST(TreeGrowthDrivers, TurningMoversDriveTheirLeavesThenTheStageSwitches) {
    TreeScene s;
    auto* tree = s.world.Spawn<TreeLevelMovers>("Tree");
    // The leaf and the stage activator are both created under the tree's object, which is how the
    // driver comes to find them without being given references.
    LeafGrowthBehaviour* leaf = s.Leaf(tree->gameObject());
    auto* activator = s.world.Create("Stages", tree->gameObject())->AddComponent<NavLevelActivator>();
    activator->navGroups = {engine::Ref<engine::Transform>(s.Stage("Stage 0", {0, 0, 0})),
                            engine::Ref<engine::Transform>(s.Stage("Stage 1", {5, 0, 0}))};
    Mover* mover = s.world.Spawn<Mover>("Mover");
    tree->movers = {engine::Ref<Mover>(mover)};
    tree->motionType = MoverLimits::MotionType::Rotate;
    // The step has to come before the size checks and the direct Update: the driver's lists are
    // filled by then, and the asserts stop the test if they are not.
    s.world.Step();
    ASSERT_EQ(1u, tree->leaves.size());
    ASSERT_EQ(1u, tree->navActiavtors.size());

    mover->motionInfo.CurrentAngle = 112.5f;
    tree->Update();
    // 112.5 / 90 = 1.25, which puts the leaf a quarter along link 1 and, by floor, selects stage
    // 1.
    EXPECT_FLOAT_EQ(1.25f, tree->currentGrowth);
    TreeScene::ExpectNear({12.5f, 0.0f, 0.0f}, leaf->transform()->position());
    EXPECT_EQ(1, activator->lastBucket);
    EXPECT_TRUE(activator->navGroups[1]->gameObject()->activeSelf());
    EXPECT_FALSE(activator->navGroups[0]->gameObject()->activeSelf());

    // Sliding movers drive the leaves only.
    tree->motionType = MoverLimits::MotionType::Translate;
    mover->limits.minDisplacement = 0.0f;
    mover->limits.maxDisplacement = 4.0f;
    mover->motionInfo.CurrentDisplacement = 4.0f;
    tree->Update();
    // A fully open slide gives 1 - 4 / 4 = 0, so the leaf goes back to pose 0. Stage 0 would
    // follow from that growth too, but lastBucket stays 1, which shows that the activator was not
    // called.
    EXPECT_FLOAT_EQ(0.0f, tree->currentGrowth);
    TreeScene::ExpectNear({0.0f, 0.0f, 0.0f}, leaf->transform()->position());
    EXPECT_EQ(1, activator->lastBucket);
}

TEST(NavLevelActivator, ShowsOneStageAndPutsAFacelessCharacterOnTheNearestFaceAfterTheFirstSecond) {
    TreeScene s;
    s.world.log().ExpectError("has no characterAnimator");  // a bare stepped character is enough here
    auto* character = s.world.Spawn<TeleportRecorder>("Walker");
    // The walker is placed next to the face of stage 1 at x = 5, which matters for the landing
    // check further down.
    character->transform()->SetPosition({5.0f, 0.0f, 0.2f});
    auto* activator = s.world.Spawn<NavLevelActivator>("Stages");
    activator->navGroups = {engine::Ref<engine::Transform>(s.Stage("Stage 0", {0, 0, 0})),
                            engine::Ref<engine::Transform>(s.Stage("Stage 1", {5, 0, 0})),
                            engine::Ref<engine::Transform>(s.Stage("Stage 2", {9, 0, 0}))};
    s.world.Step();
    const auto shown = [&] {
        std::vector<bool> out;
        // activeSelf reads the group's own flag, the one SetActive writes, so the result does not
        // depend on a parent.
        for (const auto& group : activator->navGroups) out.push_back(group->gameObject()->activeSelf());
        return out;
    };
    const auto faceOf = [&](int k) {
        engine::Transform* group = activator->navGroups[static_cast<std::size_t>(k)].Get();
        return group->GetChild(0)->gameObject()->GetComponent<NavFaceHolder>()->navFace();
    };
    // A step with no face makes currentFace null, the state in which the rescue would act if the
    // settle time had passed.
    character->currentStep()->SetStep(nullptr, nullptr, nullptr, nullptr, 0.0f, 0.5f);
    character->teleports = 0;  // its own start step stands it somewhere first

    // Inside the first second: the stage switches (the first call always does), nobody is moved.
    activator->SetLevel(-0.5f);
    // -0.5 floors to -1 and is clamped to stage 0. The clamp comes before the comparison with
    // lastBucket, so the initial -1 still counts as a change.
    EXPECT_EQ((std::vector<bool>{true, false, false}), shown());
    EXPECT_EQ(0, activator->lastBucket);
    activator->SetLevel(1.0f);
    EXPECT_EQ((std::vector<bool>{false, true, false}), shown());
    EXPECT_EQ(0, character->teleports);

    // These frames take the scene past the settle time of one second, after which a change of
    // stage may move the walker.
    s.world.Step(61);
    // The face is cleared again so that the next calls start from a faceless walker, whatever the
    // frames in between did to its step.
    character->currentStep()->SetStep(nullptr, nullptr, nullptr, nullptr, 0.0f, 0.5f);
    // The stage unchanged: nothing happens, the character stays without a face.
    activator->SetLevel(1.9f);
    // 1.9 floors to 1, the stage already shown, so SetLevel returns before it reaches the rescue.
    EXPECT_EQ(0, character->teleports);
    // Past the last stage: the last one, and the character lands on the face nearest it.
    activator->SetLevel(7.0f);
    EXPECT_EQ((std::vector<bool>{false, false, true}), shown());
    EXPECT_EQ(1, character->teleports);
    // The face of stage 1 at x = 5 is closer to where the walker was placed, but its group has
    // just been switched off. The destination is therefore the face of stage 2 at x = 9, which
    // shows that the rescue runs after the groups are swapped.
    EXPECT_EQ(faceOf(2), character->teleportedTo);
    // A character that still has a face stays where it is.
    character->currentStep()->SetStep(faceOf(2), nullptr, nullptr, nullptr, 0.0f, 0.5f);
    activator->SetLevel(0.0f);
    // The stage did change, from 2 to 0, so the rescue was reached; a currentFace that is not null
    // is what stopped it.
    EXPECT_EQ(1, character->teleports);

    // The geared form takes the length of its slider's target.
    auto* geared = s.world.Spawn<DEPRECATED_GearedNavActivator>("Geared Stages");
    geared->navGroups = activator->navGroups;
    geared->SetTargetPosition({0.0f, 1.2f, 0.0f});
    // The geared component shares the groups but has a lastBucket of its own, still -1, so this
    // first call switches. Length 1.2 floors to stage 1.
    EXPECT_EQ(1, geared->lastBucket);
    EXPECT_EQ((std::vector<bool>{false, true, false}), shown());
    TreeScene::ExpectNear({0.0f, 1.2f, 0.0f}, geared->GetTargetPosition());
}

TEST(TwoSidedScalers, HalfATurnSwapsTheGrownSide) {
    TreeScene s;
    LeafGrowthBehaviour* a = s.Leaf();
    LeafGrowthBehaviour* b = s.Leaf();
    // The grown scale is set by hand, as no growth runs here; the scaler's part is to share it out
    // between the sides.
    a->DesiredScale = b->DesiredScale = {2.0f, 2.0f, 2.0f};
    auto* scaler = s.world.Spawn<DEPRECATED_LetsHackARotator>("Scaler");
    scaler->SideA = {engine::Ref<LeafGrowthBehaviour>(a)};
    scaler->SideB = {engine::Ref<LeafGrowthBehaviour>(b)};
    scaler->driver = s.world.Spawn<DEPRECATED_RotatorDriver>("Driver");
    struct Case {
        float angle, a, b;
    };
    // At 90 degrees both sides stand at half of 2. The other angles repeat earlier ones: -180 and
    // 540 are a full turn or more away from 180, and -270 is the same direction as 90.
    for (const Case& c : {Case{0, 2, 0}, Case{180, 0, 2}, Case{90, 1, 1}, Case{-180, 0, 2}, Case{540, 0, 2},
                          Case{-270, 1, 1}}) {
        scaler->driver->currentAngle(c.angle);
        scaler->Update();
        EXPECT_NEAR(c.a, a->transform()->localScale().x, kEps) << c.angle;
        EXPECT_NEAR(c.b, b->transform()->localScale().y, kEps) << c.angle;
    }
}

TEST(TreeActuators, PoseChainMoveAndScaleWithTheCharacterOnTheObject) {
    TreeScene s;
    engine::GameObject* start = s.world.Create("Start");
    auto* mover = s.world.Create("Pos Mover")->AddComponent<PosMoveActuator>();
    mover->gameObject()->AddComponent<engine::LineRenderer>();
    mover->targetPositions = s.Poses();
    mover->initPos = start->transform();
    mover->rotate = false;
    // The object starts turned so that the identity check below proves something: with rotate off,
    // setting a target resets the rotation and does not just leave it alone.
    mover->transform()->SetRotation(Quaternion::AngleAxis(30.0f, Vector3::up));
    // The length of the target is the growth, so (0, 0, -1.25) acts as 1.25 and lands where a leaf
    // at that growth does. The vector itself comes back unchanged from GetTargetPosition.
    mover->SetTargetPosition({0.0f, 0.0f, -1.25f});
    TreeScene::ExpectNear({12.5f, 0.0f, 0.0f}, mover->transform()->position());
    TreeScene::ExpectNear({2.25f, 2.25f, 2.25f}, mover->transform()->localScale());
    EXPECT_TRUE(Quaternion::identity == mover->transform()->rotation());
    EXPECT_EQ(4, mover->GetComponent<engine::LineRenderer>()->positionCount());
    TreeScene::ExpectNear({0.0f, 0.0f, -1.25f}, mover->GetTargetPosition());

    // The platform: 1 + length x factor; the character on one of its faces grows between 1 and 3.
    engine::GameObject* platform = s.world.Create("Platform");
    auto* face = s.world.Create("Platform Face", platform)->AddComponent<NavFaceHolder>();
    auto* scaler = platform->AddComponent<ScaleActuator>();
    s.world.log().ExpectError("has no characterAnimator");
    auto* character = s.world.Spawn<CharacterLocomotion>("Walker");
    scaler->character = character;
    scaler->scaleVeylaIfOn = true;
    s.world.Step();
    // The walker has to stand on a face below the platform's object, since its scale follows the
    // platform's slider just while it is on it.
    character->currentStep()->SetStep(face->navFace(), nullptr, nullptr, nullptr, 0.0f, 0.5f);
    struct Case {
        float length, platform, character;
    };
    // The platform takes 1 + length without a bound, so 5 gives 6. The walker takes the length
    // itself, held to 1..3: 0.4 is raised to 1, 2 stays 2 and 5 is lowered to 3.
    for (const Case& c : {Case{0.4f, 1.4f, 1.0f}, Case{2.0f, 3.0f, 2.0f}, Case{5.0f, 6.0f, 3.0f}}) {
        scaler->SetTargetPosition({c.length, 0.0f, 0.0f});
        EXPECT_NEAR(c.platform, platform->transform()->localScale().x, kEps) << c.length;
        EXPECT_NEAR(c.character, character->transform()->localScale().z, kEps) << c.length;
    }
    // Off the platform the character keeps its size; unrotating sets the base rotation.
    character->currentStep()->SetStep(nullptr, nullptr, nullptr, nullptr, 0.0f, 0.5f);
    scaler->rotate = false;
    scaler->ForceTargetPosition({0.4f, 0.0f, 0.0f});
    // The 3 is left over from the last case; on the platform, length 0.4 would have brought the
    // walker back to 1.
    EXPECT_NEAR(3.0f, character->transform()->localScale().z, kEps);
    EXPECT_TRUE(Quaternion::Euler(-90.0f, 0.0f, 0.0f) == platform->transform()->rotation());
    // The forced target also becomes the platform's local position, components and all, not just
    // its length.
    TreeScene::ExpectNear({0.4f, 0.0f, 0.0f}, platform->transform()->localPosition());
}
