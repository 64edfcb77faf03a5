// Level scripts tied to their mechanisms: the seesaw, the depth arms, the two-reading figure, the
// garden's two sliders, the organ lock and the asteroid.

#include "game/logic/puzzles/puzzle_scripts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "game/characters/base_character_locomotion.h"
#include "game/characters/character_locomotion.h"
#include "game/characters/loco_step.h"
#include "game/characters/register_characters_types.h"
#include "game/logic/puzzles/garden_and_organ.h"
#include "game/logic/puzzles/register_puzzles_types.h"
#include "game/logic/register_logic_types.h"
#include "game/logic/sensor.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/drivers/ease_driver.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "game/mechanisms/mover/mover.h"
#include "game/mechanisms/mover/register_mover_types.h"
#include "game/world/nav/character_nav_detector.h"
#include "game/world/nav/nav_face.h"
#include "game/world/nav/nav_face_holder.h"
#include "testkit/game/nav_test_scene.h"
#include "testkit/test_world.h"

using engine::Quaternion;
using engine::Vector3;
using namespace GameLogic;

namespace {

// Tolerance for values computed directly. Angles read back from quaternions, and displacements
// reached over many frames, get 1e-3 or more.
constexpr float kEps = 1e-4f;

// A condition switched by hand: the organ lock test sets holds instead of building a real
// situation for a sensor to detect.
class FixedSensor : public Sensor {
  public:
    bool holds = false;
    bool AreConditionsMet() override { return holds; }
};

// Shared ground for the tests here that need faces, walkers or sliders. The constructor registers
// the types before the test body creates its first object, and the helpers build small pieces of a
// level.
struct PuzzleScene : navtest::NavScene {
    PuzzleScene() : NavScene(navtest::TopView(), {}, navtest::Rig::Present, true) {
        RegisterLogicTypes();
        RegisterCharactersTypes();
        RegisterMoverTypes();
        RegisterDriversTypes();
        RegisterPuzzlesTypes();
    }

    /// A detector over an area holding one face per position.
    CharacterNavDetector* Detector(const std::string& name, std::vector<Vector3> faces) {
        // Faces become children of the area in list order, which is what lets FaceOf find the k-th
        // position by child index.
        engine::GameObject* area = world.Create(name);
        for (const Vector3& at : faces) {
            engine::GameObject* holder = world.Create(name + " Face", area);
            holder->transform()->SetPosition(at);
            holder->AddComponent<NavFaceHolder>();
        }
        // The detector sits on an object of its own and only points at the area. The two-reading
        // figure's test checks the position of this object, not that of the area.
        auto* detector = world.Create(name + " Detector")->AddComponent<CharacterNavDetector>();
        detector->transformToSearch = area->transform();
        return detector;
    }
    // k is the index in the list given to Detector and must be within it.
    static NavFace* FaceOf(CharacterNavDetector* detector, int k) {
        return detector->transformToSearch->GetChild(k)
            ->gameObject()
            ->GetComponent<NavFaceHolder>()
            ->navFace();
    }
    // Writes the walker's current step directly, so a test can put it on a face without a path or
    // any input.
    static void StandOn(BaseCharacterLocomotion* walker, NavFace* face) {
        walker->currentStep()->SetStep(face, nullptr, nullptr, nullptr, 0.0f, 0.5f);
    }
    /// A slider with the range, standing at the displacement.
    Mover* Slider(float min, float max, float at) {
        Mover* mover = world.Spawn<Mover>("Slider");
        mover->limits.minDisplacement = min;
        mover->limits.maxDisplacement = max;
        // The start step puts a slider back at its initial pose, so a displacement that must last
        // has to be set after the first Step, as the organ lock test does.
        mover->motionInfo.CurrentDisplacement = at;
        return mover;
    }
};

}  // namespace

// Checks the moment-to-angle curve on its own first, then the whole path from characters on faces
// to a seesaw that turns.
TEST(SeesawController, TiltFromTheCharactersOnItsFaces) {
    PuzzleScene s;
    auto* seesaw = s.world.Spawn<SeesawController>("Seesaw");
    struct Case {
        float moment, angle;
    };
    // With the default settings the values fit 15 degrees per unit of moment up to 1, then 5 more
    // per unit up to 30, with the sign flipped. Moment -3 gives 15 + 2 x 5 = 25, and 10 would give
    // 60 but is held at 30. Moment 1 is the join of the two pieces.
    for (const Case& c :
         {Case{0.5f, -7.5f}, Case{-3.0f, 25.0f}, Case{10.0f, -30.0f}, Case{0.0f, 0.0f}, Case{1.0f, -15.0f}})
        EXPECT_NEAR(c.angle, seesaw->TargetAngle(c.moment), kEps) << c.moment;

    // Mirrored characters balance; only characters on the detector's faces count.
    CharacterNavDetector* detector = s.Detector("Plank", {{-2, 0, 0}, {2, 0, 0}});
    // This face is not under the Plank area, so a character standing on it adds nothing to the
    // moment, however far from the pivot it is.
    NavFace* elsewhere = s.Flat({3, 0, 5});
    seesaw->detector = detector;
    auto* a = s.world.Spawn<BaseCharacterLocomotion>("A");
    auto* b = s.world.Spawn<BaseCharacterLocomotion>("B");
    seesaw->char1 = a;
    seesaw->char2 = b;
    s.world.Step();
    PuzzleScene::StandOn(a, PuzzleScene::FaceOf(detector, 0));
    PuzzleScene::StandOn(b, PuzzleScene::FaceOf(detector, 1));
    // The faces at -2 and 2 cancel to a moment of 0, and ten frames give any drift time to show.
    s.world.Step(10);
    EXPECT_TRUE(Quaternion::identity == seesaw->transform()->localRotation());

    // B steps off: A alone at -2 tips it towards positive angles, at most 90 degrees a second. The moment
    // is taken in the seesaw's own (turning) space, so it settles where 10 + 10 cos(tilt) = tilt.
    PuzzleScene::StandOn(b, elsewhere);
    s.world.Step();
    // The test world runs at 60 frames a second, so the default speed of 90 allows 1.5 degrees in
    // a frame. The target is well beyond that, so the first frame turns by exactly the limit.
    const float oneFrame = 90.0f / 60.0f;
    EXPECT_NEAR(oneFrame, Quaternion::Angle(Quaternion::identity, seesaw->transform()->localRotation()),
                1e-3f);
    // The tilt settles near 19.4 degrees, about 13 frames away at 1.5 degrees each, so 60 frames
    // leave ample time.
    s.world.Step(60);
    const Quaternion settled = seesaw->transform()->localRotation();
    const float tilt = Quaternion::Angle(Quaternion::identity, settled);
    // At tilt t the arm of 2 shrinks to 2 cos(t), and 15 + (2 cos(t) - 1) x 5 is 10 + 10 cos(t).
    // The fixed point is checked rather than a constant, since the target moves as the plank
    // turns.
    EXPECT_NEAR(10.0f + 10.0f * std::cos(tilt * 0.017453292f), tilt, 0.05f);
    // Angle gives no sign, so the direction is checked apart: the right end has risen, which means
    // A's end at -2 went down.
    EXPECT_GT((settled * Vector3::right).y, 0.0f);
}

// Only arms A and B are set, so this also runs the controller with the optional pair C and D left
// empty.
TEST(RotatorDepthController, ArmsTakeTheirSideAndMaterialFromTheirForward) {
    PuzzleScene s;
    auto* depth = s.world.Spawn<RotatorDepthController>("Depth");
    // Both materials use the same shader but are separate objects, so comparing pointers tells
    // which one an arm was given.
    depth->leftMaterial = engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
    depth->rightMaterial = engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
    depth->armAForward = s.world.Create("A Forward")->transform();
    depth->armBForward = s.world.Create("B Forward")->transform();
    depth->armA = s.world.Create("Arm A")->transform();
    depth->armB = s.world.Create("Arm B")->transform();
    // The renderers are on children of the arms, so the material swap has to reach below the arm's
    // own object.
    auto* rendererA =
        s.world.Create("A Mesh", depth->armA->gameObject())->AddComponent<engine::MeshRenderer>();
    auto* rendererB =
        s.world.Create("B Mesh", depth->armB->gameObject())->AddComponent<engine::MeshRenderer>();
    // A faces along its left direction: positive, left material; B faces (0, 0, 1), against its
    // direction: negative, and a right arm on the negative side takes the left material too.
    depth->armAForward->SetRotation(Quaternion::LookRotation({-1, 0, 1}));
    s.world.Step();
    // A's forward lies along its test direction, giving +5, and 5 x (1, -1, 1) is (5, -5, 5). B
    // gets -5, which flips each component.
    EXPECT_EQ(Vector3(5, -5, 5), depth->armA->localPosition());
    EXPECT_EQ(Vector3(-5, 5, -5), depth->armB->localPosition());
    EXPECT_EQ(depth->leftMaterial.Get(), rendererA->sharedMaterial());
    EXPECT_EQ(depth->leftMaterial.Get(), rendererB->sharedMaterial());
    // Turned away: the negative side, and a left arm there takes the right material.
    depth->armAForward->SetRotation(Quaternion::LookRotation({1, 0, -1}));
    s.world.Step();
    EXPECT_EQ(Vector3(-5, 5, -5), depth->armA->localPosition());
    EXPECT_EQ(depth->rightMaterial.Get(), rendererA->sharedMaterial());
    // Exactly perpendicular takes the negative side.
    EXPECT_FLOAT_EQ(-5.0f, RotatorDepthController::ArmSide({1, 0, 1}, {-0.70710677f, 0, 0.70710677f}, 5.0f));
    // This forward is not of unit length and its dot is about 1.41, yet the result is 5: the dot
    // decides the sign and does not scale the step.
    EXPECT_FLOAT_EQ(5.0f, RotatorDepthController::ArmSide({-1, 0, 1}, {-0.70710677f, 0, 0.70710677f}, 5.0f));
}

// First the angle-to-reading rule alone, then SetRegularNav called directly, then the controller
// that decides when the swap may happen.
TEST(PrideMultistable, ParityPicksTheReadingAndTheStaticChunkGatesTheSwap) {
    PuzzleScene s;
    auto* rotator = s.world.Spawn<PrideMultistableRotator>("Figure");
    rotator->rotator = s.world.Spawn<DEPRECATED_RotatorDriver>("Driver");
    rotator->regularNavDetector = s.Detector("Regular", {{0, 0, 0}});
    rotator->invertedNavDetector = s.Detector("Inverted", {{1, 0, 0}});
    struct Case {
        float angle;
        bool inverted;
    };
    // The values fit a step count rounded down: 59 is step 0, 60 is step 1 and 130 is step 2.
    // Below zero, -10 is step -1 and so odd, and -61 is step -2 and so even. Rounding towards zero
    // would put -10 in step 0 and show the wrong reading.
    for (const Case& c : {Case{0, false}, Case{59, false}, Case{60, true}, Case{130, false}, Case{-10, true},
                          Case{-61, false}}) {
        rotator->rotator->currentAngle(c.angle);
        EXPECT_EQ(c.inverted, rotator->IsInverted()) << c.angle;
    }
    const Vector3 far{1000, 1000, 1000};
    rotator->rotator->currentAngle(60.0f);
    // Despite its name the call applies whichever reading the angle shows. At 60 that is the
    // inverted one, so the regular detector is the one sent away.
    rotator->SetRegularNav();
    EXPECT_EQ(far, rotator->regularNavDetector->transform()->localPosition());
    EXPECT_EQ(Vector3(), rotator->invertedNavDetector->transform()->localPosition());

    auto* controller = s.world.Spawn<PrideMultistableController>("Controller");
    controller->staticChunkNavDetector = s.Detector("Static", {{5, 0, 0}});
    controller->prideMultistableRotators = {engine::Ref<PrideMultistableRotator>(rotator)};
    auto* walker = s.world.Spawn<BaseCharacterLocomotion>("Walker");
    s.world.Step();
    // The angle now asks for the regular reading while the detectors are still placed for the
    // inverted one, so a swap in the next frame would be visible.
    rotator->rotator->currentAngle(0.0f);
    s.world.Step();  // nobody on the static chunk: the sets stay
    EXPECT_EQ(far, rotator->regularNavDetector->transform()->localPosition());
    PuzzleScene::StandOn(walker, PuzzleScene::FaceOf(controller->staticChunkNavDetector.Get(), 0));
    // The angle has not changed since the last step. The walker on the static chunk is the only
    // difference, and the pending swap happens in this frame.
    s.world.Step();
    EXPECT_EQ(Vector3(), rotator->regularNavDetector->transform()->localPosition());
    EXPECT_EQ(far, rotator->invertedNavDetector->transform()->localPosition());
}

TEST(GardenDoubleSliders, TheMixAndTheBlendThatWaitsForAMove) {
    struct Case {
        float v, h;
        bool invert;
        float w;
    };
    // The values fit a blend from v to 1 - v by h: with v = 0.2 and h = 0.5 that is 0.2 + 0.6 x
    // 0.5 = 0.5. An h of 2 counts as 1, and invert turns 0.2 into 0.8.
    for (const Case& c :
         {Case{0.2f, 0, false, 0.2f}, Case{0.2f, 1, false, 0.8f}, Case{0.2f, 0.5f, false, 0.5f},
          Case{0.2f, 2, false, 0.8f}, Case{0.2f, 0, true, 0.8f}})
        EXPECT_NEAR(c.w, DoubleSliderBlend::Mix(c.v, c.h, c.invert), kEps) << c.v << " " << c.h;
    // A slider whose limits coincide counts as fully along instead of dividing by a zero range.
    // The horizontal slider below relies on this.
    EXPECT_FLOAT_EQ(1.0f, DoubleSliderBlend::Share(3.0f, 3.0f, 0.0f));

    PuzzleScene s;
    auto* blend = s.world.Spawn<Garden_DoubleGearedBlendByMover>("Garden Bed");
    blend->verticalDragger = s.Slider(0, 4, 0);
    blend->horizontalDragger = s.Slider(2, 2, 0);  // no range: 1, so w = 1 - v
    blend->materialMin = engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
    blend->materialMax = engine::Material::Create(engine::Shader::Find(engine::Shader::kUberName));
    // With 0 at one end and 1 at the other, the blended _Glow read back is the blend weight
    // itself.
    blend->materialMin->SetFloat(engine::Shader::PropertyToID("_Glow"), 0.0f);
    blend->materialMax->SetFloat(engine::Shader::PropertyToID("_Glow"), 1.0f);
    auto* bed = s.world.Create("Bed")->AddComponent<engine::MeshRenderer>();
    blend->targetRenderers = {engine::Ref<engine::Renderer>(bed)};
    s.world.Step();  // the sliders start at their initial pose, 0: v = 0, so w = 1
    // The first step gives the renderer a blended material named after the script and its object.
    // The pointer stays useful afterwards because later blends are read from this same material.
    engine::Material* common = bed->sharedMaterial();
    ASSERT_NE(nullptr, common);
    EXPECT_EQ("Garden_DoubleGearedBlendByMover_Garden Bed", common->name);
    const auto glow = [&] { return common->GetFloat(engine::Shader::PropertyToID("_Glow")); };
    EXPECT_NEAR(1.0f, glow(), kEps);
    blend->verticalDragger->motionInfo.CurrentDisplacement = 1.0f;
    s.world.Step();
    // The vertical slider has a range of 4, so a displacement of 1 is v = 0.25 and the weight is 1
    // - 0.25 = 0.75.
    EXPECT_NEAR(0.75f, glow(), kEps);
    blend->verticalDragger->motionInfo.CurrentDisplacement = 1.01f;  // not more than 0.01: no re-blend
    s.world.Step();
    // A blend at 1.01 would give 0.7475, which is further from 0.75 than kEps allows, so a
    // needless re-blend would fail here.
    EXPECT_NEAR(0.75f, glow(), kEps);
    blend->verticalDragger->motionInfo.CurrentDisplacement = 2.0f;
    s.world.Step();
    EXPECT_NEAR(0.5f, glow(), kEps);

    auto* bare = s.world.Spawn<Garden_DoubleGearedBlendByMover>("Bare Bed");
    // The expected error is announced before the step that logs it.
    s.world.log().ExpectError(
        "Blending materials using Garden_DoubleGearedBlendByMover with no materials: Bare Bed");
    s.world.Step();
    EXPECT_FALSE(bare->_isCorrect);
}

// The lock's limit counts raised keys from the first one on and stops at the first that is down.
// Each key's bar is driven by how many of its own conditions hold.
TEST(OrganLock, KeysRaisedInOrderOpenTheLockAndBarsRiseWithTheirConditions) {
    PuzzleScene s;
    engine::GameObject* lockObject = s.world.Create("Lock");
    Mover* lock = lockObject->AddComponent<Mover>();
    lock->limits.maxDisplacement = 0.0f;
    auto* lockDriver = lockObject->AddComponent<EaseDriver>();
    auto* organ = lockObject->AddComponent<OrganLock>();
    organ->lockDriver = lockDriver;
    std::vector<FixedSensor*> sensors;
    // Sensors are stored key after key, three apiece, so those of key k start at index 3k: indices
    // 3 to 5 belong to the second key.
    for (int k = 0; k < 3; ++k) {
        OrganLock::OrganKey key;
        key.keyMover = s.Slider(0, 3, 0.0f);  // keys 1 and 3 raised below, key 2 not
        key.keyDriver = key.keyMover->gameObject()->AddComponent<EaseDriver>();
        for (int c = 0; c < 3; ++c) {
            sensors.push_back(s.world.Spawn<FixedSensor>("Condition"));
            key.organSensors.emplace_back(sensors.back());
        }
        organ->organKeys.push_back(key);
    }
    // lockMover is not assigned above, yet it must be the Mover on the lock's own object. An
    // assert is used since the limits checked later are read from that mover.
    ASSERT_TRUE(organ->lockMover.SameAs(engine::Ref<Mover>(lock)));
    s.world.Step();  // the sliders take their initial pose at their start steps
    for (std::size_t k = 0; k < organ->organKeys.size(); ++k)
        organ->organKeys[k].keyMover->motionInfo.CurrentDisplacement = k == 1 ? 0.0f : 3.0f;
    s.world.Step();
    // Keys 1 and 3 are up and key 2 is down. The count stops at key 2, so the limit is 1 and not
    // 2.
    EXPECT_FLOAT_EQ(1.0f, lock->limits.maxDisplacement);

    // Two of key 2's three conditions: its bar heads for two thirds of its range, the driver faking a hold.
    sensors[3]->holds = sensors[5]->holds = true;
    s.world.Step();
    EXPECT_EQ(2, organ->organKeys[1].numConditionsTrue);
    EXPECT_TRUE(organ->organKeys[1].keyDriver->fakeInteraction());
    // Two of three conditions over a range of 3 make a target of 2. The bar eases there, so it
    // gets 120 frames, or two seconds.
    s.world.Step(120);
    EXPECT_NEAR(2.0f, organ->organKeys[1].keyMover->motionInfo.CurrentDisplacement, 1e-3f);

    organ->organKeys[1].keyMover->motionInfo.CurrentDisplacement = 3.0f;  // key 2 raised: all three count
    s.world.Step();
    // Only the bar's height counts for the lock: key 2 still has two of its three conditions, and
    // keys 1 and 3 have none.
    EXPECT_FLOAT_EQ(3.0f, lock->limits.maxDisplacement);
}

// Only the y pose is assigned, so the test covers both a pose that is present and one that is
// missing.
TEST(Asteroid, SettlesOnThePoseOfTheAxisItsTriggerPointsAlong) {
    PuzzleScene s;
    auto* asteroid = s.world.Spawn<Asteroid_RotateBasedOnLocalRotation>("Asteroid");
    asteroid->rootObject = s.world.Create("Root")->transform();
    asteroid->triggerObject = s.world.Create("Trigger")->transform();
    asteroid->yOrientation = s.world.Create("Y Pose")->transform();
    asteroid->yOrientation->SetPositionAndRotation({0, 4, 0}, Quaternion::AngleAxis(90, Vector3::forward));
    // A share of 60 x 1/60 = 1 removes the ease, so each pose can be checked exactly after a
    // single step.
    asteroid->speedScale = 60.0f;  // one frame's share is 1: the pose is reached at once
    // The trigger has not been turned, so its up is the y axis and the y pose is chosen.
    s.world.Step();
    EXPECT_EQ(Vector3(0, 4, 0), asteroid->transform()->position());
    EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::forward) == asteroid->transform()->rotation());

    // Pointing along x: the missing x pose is the identity at the origin.
    asteroid->triggerObject->SetRotation(Quaternion::AngleAxis(-90, Vector3::forward));
    s.world.Step();
    EXPECT_EQ(Vector3(), asteroid->transform()->position());
    EXPECT_TRUE(Quaternion::identity == asteroid->transform()->rotation());
}

// Follows the shown copy through both moving, one moving and none moving, since the last case
// depends on what the earlier ones left behind.
TEST(InvertRotationController, TheCopyTurnedLastStaysShownAndRenderersFollowTheirMover) {
    PuzzleScene s;
    auto* controller = s.world.Spawn<InvertRotationController>("Invert");
    Mover* normal = s.world.Spawn<Mover>("Normal");
    Mover* inverted = s.world.Spawn<Mover>("Inverted");
    controller->normalSource = normal;
    controller->invertedSource = inverted;
    controller->normalParent = s.world.Create("Normal Set")->transform();
    controller->invertedParent = s.world.Create("Inverted Set")->transform();
    auto* normalMesh = s.world.Create("Normal Mesh", controller->normalParent->gameObject())
                           ->AddComponent<engine::MeshRenderer>();
    auto* hiddenMesh = s.world.Create("Hidden Mesh", controller->normalParent->gameObject())
                           ->AddComponent<engine::MeshRenderer>();
    // Disabled before the first step because the renderer lists are filled at the start step.
    hiddenMesh->SetEnabled(false);
    s.world.Create("Inverted Mesh", controller->invertedParent->gameObject())
        ->AddComponent<engine::MeshRenderer>();
    s.world.Step();
    ASSERT_EQ(1u, controller->normalChildren.size());  // active renderers only
    // Spells the visible copies as two characters, so a failure shows at once whether both, one or
    // neither is active.
    const auto shown = [&] {
        return std::string(controller->normalParent->gameObject()->activeSelf() ? "N" : "-") +
               (controller->invertedParent->gameObject()->activeSelf() ? "I" : "-");
    };

    normal->StartInteraction();
    inverted->StartInteraction();
    normal->transform()->SetLocalRotation(Quaternion::AngleAxis(30, Vector3::up));
    s.world.Step();
    EXPECT_EQ("-I", shown());  // both moving: the inverted copy wins
    // The normal copy is hidden at this point, but its renderer has still taken its mover's
    // rotation, so it is already in the right pose when shown again.
    EXPECT_TRUE(Quaternion::AngleAxis(30, Vector3::up) == normalMesh->transform()->localRotation());
    // Resting the inverted mover leaves the normal one as the only one in motion, which is what
    // brings the normal copy back.
    inverted->ForceRestAndLock();
    normal->StartInteraction();
    s.world.Step();
    EXPECT_EQ("N-", shown());
    normal->ForceRestAndLock();
    s.world.Step();
    EXPECT_EQ("N-", shown());  // nothing moving: the last touched stays
}

// Uses a bare world with its own camera looking along z, so that a rotation about forward is
// exactly the tilt seen on screen.
TEST(MatchCharacterUp, TheWorldTurnsByTheCharactersOnScreenTilt) {
    testkit::TestWorld world;
    RegisterCharactersTypes();
    RegisterPuzzlesTypes();
    engine::GameObject* cameraObject = world.Create("Main Camera");
    // The script reads the scene's main camera and not its cam field, so the camera has to carry
    // this tag.
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->transform()->SetPosition({0, 0, -10});
    world.log().ExpectError("has no characterAnimator");
    auto* character = world.Spawn<CharacterLocomotion>("Walker");
    NavFace face({0, 0, 0}, Quaternion::identity, false, false);
    auto* match = world.Spawn<MatchCharacterUp_SS>("World");
    match->Character = character;
    world.Step();
    // Without a face ScreenAngle gives 0, so the world has not turned during the first step and
    // still has the identity rotation for the last check.
    character->currentStep()->SetStep(&face, nullptr, nullptr, nullptr, 0.0f, 0.5f);

    character->transform()->SetRotation(Quaternion::AngleAxis(30, Vector3::forward));
    // The sign is left open here. What is checked is the size, then that the opposite tilt gives
    // the opposite sign.
    const float tilt = match->ScreenAngle();
    EXPECT_NEAR(30.0f, std::abs(tilt), 1e-3f);
    match->additionalRotation = tilt > 0 ? 30.0f : -30.0f;  // the screen up turned the same way
    EXPECT_NEAR(0.0f, match->ScreenAngle(), 1e-3f);
    match->additionalRotation = 0.0f;
    character->transform()->SetRotation(Quaternion::AngleAxis(-30, Vector3::forward));
    EXPECT_NEAR(-tilt, match->ScreenAngle(), 1e-3f);
    // An up pointing straight at the camera has no on-screen direction.
    character->transform()->SetRotation(Quaternion::FromToRotation(Vector3::up, Vector3::forward));
    // The character's up is now (0, 0, 1), along the line of sight, and leaves nothing when
    // projected on the screen. The answer is exactly 0, not an angle taken from rounding noise.
    EXPECT_EQ(0.0f, match->ScreenAngle());

    // Each frame turns the world by the tilt x frame time x speed.
    character->transform()->SetRotation(Quaternion::AngleAxis(30, Vector3::forward));
    match->RotationSpeed = 6.0f;
    world.Step();
    // A tilt of 30 x 1/60 second x speed 6 is 3 degrees, measured from the identity.
    EXPECT_NEAR(3.0f, Quaternion::Angle(Quaternion::identity, match->transform()->rotation()), 1e-3f);
}
