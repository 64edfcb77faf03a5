/*
 * Builds small wheel scenes in code, or one from scene text, and checks where the level select
 * wheel puts its faces, which of them it shows and how far scroll turns the drum. A scroll mover
 * feeds a gear, the gear turns the drum, and the wheel's late step swaps faces according to the
 * drum's angle. Most checks share that chain, so a layout call must come first: it fills the
 * ordered face list, the face indices and the gear multiplier that later calls read. World steps
 * then carry a scroll change through to the drum and to the visible faces. Positions in the
 * ordered list are called slots, and a face's index is its slot minus 2, so slot 2 is at the front
 * when the drum is at angle 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/activation_batch.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/engine_types.h"
#include "engine/scene/scene_file.h"
#include "game/front-end/level-select/level_select_wheel_controller.h"
#include "game/front-end/level-select/level_select_wheel_face.h"
#include "game/front-end/level-select/register_level_select_types.h"
#include "game/mechanisms/drivers/ease_driver.h"
#include "game/mechanisms/drivers/gear_driver.h"
#include "game/world/camera/camera_service.h"
#include "game/world/camera/register_camera_types.h"
#include "testkit/game/mover_scene.h"

namespace {

/// Holds the wheel as the level select will: its start and late steps run from the holder's.
class WheelHolder : public engine::Behaviour {
  public:
    // Held by value rather than as a component, so its start and late steps run through the two
    // overrides below.
    LevelSelectWheelController wheel;
    void Start() override { wheel.Start(); }
    void LateUpdate() override { wheel.LateUpdate(); }
};

using Faces = LevelSelectWheelController::FaceList;

/// A wheel of `sides` sides: faces before-split x2, right x2, left x`leftCount`, after-split x2 and
/// end-blank x2 on the drum; a scroll mover geared to the drum, an ease driver on the scroll mover's
/// object; the current camera `currentSize` against a reference camera of size 5.
struct WheelScene {
    // Declared first so that it is constructed before the members that point into its world, and
    // destroyed after the face lists, which hold references to objects in that world.
    MoverScene scene;
    engine::Camera* current = nullptr;
    engine::Camera* reference = nullptr;
    Mover* scroll = nullptr;
    Mover* drum = nullptr;
    GearDriver* gear = nullptr;
    EaseDriver* ease = nullptr;
    engine::Transform* hidden = nullptr;
    WheelHolder* holder = nullptr;
    Faces before, right, left, after, blank;

    // The defaults give five sides, ten faces and a camera ratio of 1. With leftCount 3 the
    // after-split and blank faces move up one number: Face7 and Face8, then Face9 and Face10.
    explicit WheelScene(int sides = 5, int leftCount = 2, float currentSize = 5.0f) {
        RegisterCameraTypes();
        RegisterLevelSelectTypes();
        current = scene.world.Spawn<engine::Camera>("Main Camera");
        current->orthographic = true;
        current->orthographicSize = currentSize;
        reference = scene.world.Spawn<engine::Camera>("Reference Camera");
        reference->orthographic = true;
        reference->orthographicSize = 5.0f;
        engine::GameObject* serviceObject = scene.world.Create("Camera Service");
        // The service stays inactive until its fields and current camera are set, so activation
        // finds them in place.
        serviceObject->SetActive(false);
        auto* service = serviceObject->AddComponent<CameraService>();
        service->usingCustomCameraSize = true;
        service->SetCurrentCamera(current);
        serviceObject->SetActive(true);

        engine::GameObject* root = scene.world.Create("Wheel");
        // The whole wheel is built under an inactive root. The references and face lists are
        // filled in before the root is activated, because the wheel's start step reads them.
        root->SetActive(false);
        scroll = scene.world.Spawn<Mover>("Scroll", root);
        // Leaves ample scroll range: the largest displacement these tests ask for is 22, so this
        // limit does not cut it short unless a test changes it.
        scroll->limits.maxDisplacement = 1000.0f;
        ease = scroll->gameObject()->AddComponent<EaseDriver>();
        ease->mover = scroll;
        drum = scene.world.Spawn<Mover>("Drum", root);
        drum->limits.motionType = MoverLimits::MotionType::Rotate;
        gear = drum->gameObject()->AddComponent<GearDriver>();
        gear->moverInput = scroll;
        gear->moverOutput = drum;
        // The scroll mover slides and the drum rotates, so the gear has to turn a displacement
        // into an angle.
        gear->gearType = GearType::TranslateToRotate;
        hidden = scene.world.Create("Hidden", root)->transform();
        int made = 0;
        // One counter numbers the faces across all five lists, so a name identifies a face
        // whichever list it came from. The order of the add calls below therefore fixes the names
        // the layout tests expect.
        auto add = [&](Faces& list, int count) {
            for (int i = 0; i < count; ++i) {
                auto* face = scene.world.Spawn<LevelSelectWheelFace>("Face" + std::to_string(made++),
                                                                     drum->gameObject());
                // The x of 3 is there to be cleared: the start step sets it to 0 and keeps y and
                // z, which the first test checks as (0, 1, 2).
                face->transform()->SetLocalPosition({3.0f, 1.0f, 2.0f});
                list.emplace_back(face);
            }
        };
        add(before, 2);
        add(right, 2);
        add(left, leftCount);
        add(after, 2);
        add(blank, 2);
        holder = scene.world.Spawn<WheelHolder>("LevelSelect", root);
        LevelSelectWheelController& w = holder->wheel;
        w.scrollMover = scroll;
        w.rotatorGearDriver = gear;
        w.hiddenFacesContainer = hidden;
        w.actualSceneCamera = reference;
        w.numFacesOnWheel = sides;
        w.beforeSplitFaces = before;
        w.rightSplitFaces = right;
        w.leftSplitFaces = left;
        w.afterSplitFaces = after;
        w.endBlankFaces = blank;
        root->SetActive(true);
        // Runs one step after activation so that the start steps are done before a test uses the
        // wheel.
        scene.world.Step();
    }

    LevelSelectWheelController& wheel() { return holder->wheel; }

    /// Puts the drum at an angle with the gear held off, so nothing but the test turns it.
    void TurnDrum(float angle) {
        // An active gear would drive the drum from the scroll mover's displacement, replacing the
        // angle set on the next line.
        gear->isActive = false;
        drum->rotator.SetRotationToAngle(angle);
    }

    /// The slots whose face is on the drum.
    std::set<int> VisibleSlots() {
        // Reads the visibility flag on each face rather than its parent, so results are slot
        // numbers in the current order. A new layout can give the same face a different slot.
        std::set<int> slots;
        const Faces& faces = wheel().orderedFaces;
        for (std::size_t s = 0; s < faces.size(); ++s)
            if (faces[s]->isVisible) slots.insert(static_cast<int>(s));
        return slots;
    }
    std::set<int> HiddenSlots() {
        std::set<int> slots;
        const Faces& faces = wheel().orderedFaces;
        for (std::size_t s = 0; s < faces.size(); ++s)
            if (!faces[s]->isVisible) slots.insert(static_cast<int>(s));
        return slots;
    }
    void SetAll(bool visible) {
        // Goes through the wheel's own setter instead of writing the flags, giving a test a known
        // state from which a later change stands out.
        for (std::size_t s = 0; s < wheel().orderedFaces.size(); ++s)
            wheel().SetFaceVisibility(static_cast<int>(s), visible);
    }
};

// Compares each component by itself, so a failure names the axis that is off.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

std::vector<std::string> Names(const Faces& faces) {
    std::vector<std::string> names;
    for (const auto& face : faces) names.push_back(face->gameObject()->name);
    return names;
}

}  // namespace

TEST(LevelSelectWheel, DerivedSizesAndTheStartStep) {
    const struct {
        // The notch is the face height of 11 scaled by current size over reference size: 11 * 5 /
        // 5 = 11 and 11 * 10 / 5 = 22.
        float currentSize;
        float notch;
    } cases[] = {{5.0f, 11.0f}, {10.0f, 22.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currentSize);
        WheelScene s(5, 2, c.currentSize);
        EXPECT_FLOAT_EQ(s.wheel().Step(), 72.0f);
        // The radius is the distance from the centre of a regular polygon to the middle of a side:
        // 5.5 / tan(36 degrees) = 7.5701 for five sides of height 11. It is the same in both
        // cases, so the camera ratio affects scrolling and not the drum's size.
        EXPECT_NEAR(s.wheel().CalculateRadius(), 7.5701f, 1e-4f);
        EXPECT_FLOAT_EQ(s.scroll->limits.notchSeparation, c.notch);
        // Faces start on the drum's ring under their scene parents, nothing hidden yet.
        for (const auto& face : s.before) {
            EXPECT_EQ(face->initialParent.Get(), s.drum->transform());
            EXPECT_EQ(face->transform()->parent(), s.drum->transform());
            ExpectNear(face->transform()->localPosition(), {0.0f, 1.0f, 2.0f});
        }
    }
}

TEST(LevelSelectWheel, ArrangeFacesPosesEveryFaceAndShowsTheWindowAroundTheFront) {
    const struct {
        // With five sides the window is the front slot and two on either side. At 180 degrees the
        // front is 2.5 steps round, which rounds to 2, so slot 4 is in front and slots 2 to 6
        // show. Both half-step cases go to the even number.
        int sides;
        float drumAngle;
        std::set<int> visible;
    } cases[] = {
        {5, 0.0f, {0, 1, 2, 3, 4}},
        {6, 0.0f, {0, 1, 2, 3, 4, 5, 6}},  // slots -1..6: eight slots, one outside the list
        {5, 180.0f, {2, 3, 4, 5, 6}},      // 2.5 steps round to 2
        {5, 252.0f, {4, 5, 6, 7, 8}},      // 3.5 steps round to 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sides) + " sides at " + std::to_string(c.drumAngle));
        WheelScene s(c.sides);
        s.TurnDrum(c.drumAngle);
        // The layout reads the drum's angle to choose the window, so the drum has to be turned
        // before this call.
        s.wheel().LayOutRotatorBeforeSplit();
        EXPECT_EQ(s.VisibleSlots(), c.visible);
        const float step = 360.0f / static_cast<float>(c.sides);
        const float radius = s.wheel().CalculateRadius();
        const Faces& faces = s.wheel().orderedFaces;
        for (int slot = 0; slot < static_cast<int>(faces.size()); ++slot) {
            SCOPED_TRACE(slot);
            const LevelSelectWheelFace& face = *faces[static_cast<std::size_t>(slot)];
            EXPECT_EQ(face.faceIndex, slot - 2);
            // Each index adds one step about the left axis: with five sides slot 3 has index 1 and
            // turns 72 degrees, while slot 0 has index -2 and turns -144.
            const engine::Quaternion rotation =
                engine::Quaternion::AngleAxis(step * static_cast<float>(slot - 2), engine::Vector3::left);
            // The tolerance is in degrees and wider than the one for positions, since an angle
            // recovered from two nearly equal quaternions magnifies float rounding.
            EXPECT_NEAR(engine::Quaternion::Angle(face.transform()->localRotation(), rotation), 0.0f, 0.05f);
            // The front face sits at -radius on z, and the others are that point carried round by
            // their own rotation. Turning about the x axis leaves x at 0.
            engine::Vector3 expected = rotation * (engine::Vector3::forward * -radius);
            if (c.visible.count(slot) != 0) {
                EXPECT_EQ(face.transform()->parent(), s.drum->transform());
                expected.x = 0.0f;
            } else {
                EXPECT_EQ(face.transform()->parent(), s.hidden);
                // A hidden face keeps its y and z on the ring but is moved sideways by its slot,
                // so slot 7 lies at x = 170. The spacing of 10 keeps hidden faces from sharing a
                // place.
                expected.x = 100.0f + 10.0f * static_cast<float>(slot);
            }
            ExpectNear(face.transform()->localPosition(), expected);
        }
        // The multiplier is in turns per unit of scroll. Five notches of 11 make one full turn of
        // a five-sided drum, hence 1 / 55.
        EXPECT_FLOAT_EQ(s.gear->gearedMultiplier, 1.0f / (11.0f * static_cast<float>(c.sides)));
    }
}

TEST(LevelSelectWheel, OneNotchOfScrollTurnsTheDrumOneStepThroughTheGear) {
    WheelScene s;
    s.wheel().LayOutRotatorBeforeSplit();
    // One notch gives 11 / 55 = 0.2 of a turn, which is 72 degrees. The gear applies it during the
    // step, so the drum's angle is read after that.
    s.scroll->translator.SetDisplacement(11.0f);
    s.scene.world.Step();
    EXPECT_NEAR(s.drum->motionInfo.CurrentAngle, 72.0f, 1e-3f);
}

TEST(LevelSelectWheel, WithSixSidesTwoFacesAWheelApartStandInOnePlace) {
    // The window of an even wheel holds more slots than it has sides, and a face put on the drum loses
    // its lap offset: slots 0 and 6 coincide.
    WheelScene s(6);
    s.wheel().LayOutRotatorBeforeSplit();
    const Faces& faces = s.wheel().orderedFaces;
    // Both faces must be on the drum for the comparison to mean anything, because a hidden one is
    // moved sideways. Slot 0 has index -2 and slot 6 has index 4, so with 60 degree steps they
    // stand at -120 and 240, the same angle.
    ASSERT_TRUE(faces[0]->isVisible && faces[6]->isVisible);
    ExpectNear(faces[6]->transform()->localPosition(), faces[0]->transform()->localPosition());
}

TEST(LevelSelectWheel, UpdateFaceVisibilitySwapsOneFacePerBoundaryCrossed) {
    const struct {
        const char* name;
        // Angles are listed as last then current, the reverse of the order in which
        // UpdateFaceVisibility takes them.
        float last, current;
        // A forward crossing shows the slot one wheel ahead of the one it hides: 72 to 144 shows 5
        // and hides 0, and going back shows 2 and hides 7. Slots outside the list are skipped, so
        // 576 to 720 hides 7 and 8 and shows nothing. Starting at 54 gives the same swap as
        // starting at 72, so the boundary that shows slot 4 is not counted again.
        std::set<int> shown;
        std::set<int> hidden;
    } cases[] = {
        {"one step on", 0.0f, 72.0f, {4}, {}},  // slot -1 is outside the list
        {"the next step", 72.0f, 144.0f, {5}, {0}},
        {"three boundaries at once", 0.0f, 216.0f, {4, 5, 6}, {0, 1}},
        {"from a boundary", 54.0f, 130.0f, {5}, {0}},
        {"backwards", 144.0f, 72.0f, {2}, {7}},
        {"no change", 90.0f, 90.0f, {}, {}},
        {"past the end of the list", 576.0f, 720.0f, {}, {7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WheelScene s;
        s.wheel().LayOutRotatorBeforeSplit();
        // The faces shown are read from a wheel with every face hidden, those hidden from one with
        // every face shown.
        s.SetAll(false);
        s.wheel().UpdateFaceVisibility(c.current, c.last);
        EXPECT_EQ(s.VisibleSlots(), c.shown);
        s.SetAll(true);
        s.wheel().UpdateFaceVisibility(c.current, c.last);
        EXPECT_EQ(s.HiddenSlots(), c.hidden);
    }
}

TEST(LevelSelectWheel, TheLateStepFollowsOnlyTheDrumsTurn) {
    WheelScene s;
    s.wheel().LayOutRotatorBeforeSplit();
    // Slot 9 lies outside the window at angle 0, so it serves as a marker: recomputing the whole
    // window would hide it, while swapping at crossed boundaries leaves it alone.
    s.wheel().SetFaceVisibility(9, true);
    s.scene.world.Step(3);
    EXPECT_EQ(s.VisibleSlots(), (std::set<int>{0, 1, 2, 3, 4, 9}));
    s.scroll->translator.SetDisplacement(22.0f);  // two notches: 0 -> 144 degrees
    s.scene.world.Step();
    // The 144 degree turn crosses two boundaries. The first shows slot 4, already visible, and
    // would hide slot -1, which does not exist; the second shows 5 and hides 0.
    EXPECT_EQ(s.VisibleSlots(), (std::set<int>{1, 2, 3, 4, 5, 9}));
    // The drum stands still during these steps, so the late step must not repeat the swap it has
    // already made.
    s.scene.world.Step(2);
    EXPECT_EQ(s.VisibleSlots(), (std::set<int>{1, 2, 3, 4, 5, 9}));
}

TEST(LevelSelectWheel, ScrollOfFacesAndItsLimits) {
    WheelScene s;
    s.wheel().LayOutRotatorBeforeSplit();
    const Faces& faces = s.wheel().orderedFaces;
    const LevelSelectWheelFace& index0 = *faces[2];
    const LevelSelectWheelFace& index1 = *faces[3];
    const LevelSelectWheelFace& index2 = *faces[4];
    const LevelSelectWheelFace& index3 = *faces[5];
    // A face's scroll is its index times the notch, here 3 * 11.
    EXPECT_FLOAT_EQ(s.wheel().GetFaceScroll(index3), 33.0f);

    s.wheel().SetRotation(index1);
    EXPECT_FLOAT_EQ(s.scroll->motionInfo.CurrentDisplacement, 11.0f);
    EXPECT_FLOAT_EQ(s.drum->motionInfo.CurrentAngle, 0.0f);  // the gear follows at its next step
    // Centeredness is the current scroll minus the face's scroll, measured in notches. At a scroll
    // of 11, index 0 gives (11 - 0) / 11 = 1 and index 2 gives (11 - 22) / 11 = -1, so the sign
    // tells which side the face is on.
    EXPECT_FLOAT_EQ(s.wheel().GetFaceCenterednessParam(index1), 0.0f);
    EXPECT_FLOAT_EQ(s.wheel().GetFaceCenterednessParam(index0), 1.0f);
    EXPECT_FLOAT_EQ(s.wheel().GetFaceCenterednessParam(index2), -1.0f);
    s.scene.world.Step();
    EXPECT_NEAR(s.drum->motionInfo.CurrentAngle, 72.0f, 1e-3f);

    s.wheel().SetMaxRotation(index0);
    // This face's own scroll is 0, so the limit stops 2 units beyond it rather than exactly on it.
    EXPECT_FLOAT_EQ(s.scroll->limits.maxDisplacement, 2.0f);
}

TEST(LevelSelectWheel, ScrollToButtonWaitsForTheEaseDriversMove) {
    WheelScene s;
    s.wheel().LayOutRotatorBeforeSplit();
    const engine::Ref<LevelSelectWheelFace> index2 = s.wheel().orderedFaces[4];
    // The holder runs the coroutine, since the wheel is a plain member of it. The wheel reaches
    // the ease driver that sits on the scroll mover's object.
    auto handle = s.holder->StartCoroutine(s.wheel().ScrollToButton(index2, 0.5f));
    // Fifteen steps land partway through the half-second move, so the coroutine must still be
    // waiting and the scroll must lie strictly between its start at 0 and the target of 2 * 11 =
    // 22.
    s.scene.world.Step(15);
    EXPECT_TRUE(handle->IsRunning());
    EXPECT_GT(s.scroll->motionInfo.CurrentDisplacement, 0.0f);
    EXPECT_LT(s.scroll->motionInfo.CurrentDisplacement, 22.0f);
    // Forty-five steps in total outlast the move, so the coroutine has ended and the scroll rests
    // on the target.
    s.scene.world.Step(30);
    EXPECT_FALSE(handle->IsRunning());
    EXPECT_NEAR(s.scroll->motionInfo.CurrentDisplacement, 22.0f, 1e-3f);
}

TEST(LevelSelectWheel, LayoutsOrderTheFacesBeforeAndAfterTheSplit) {
    {
        WheelScene s;
        s.wheel().LayOutRotatorBeforeSplit();
        // Before the split the order is before, right, after, left, blank: the left faces, Face4
        // and Face5, wait behind the after-split faces.
        EXPECT_EQ(Names(s.wheel().orderedFaces),
                  (std::vector<std::string>{"Face0", "Face1", "Face2", "Face3", "Face6", "Face7", "Face4",
                                            "Face5", "Face8", "Face9"}));
        s.wheel().LayOutRotatorAfterSplit();
        // After the split the right and left faces alternate, giving Face2, Face4, Face3, Face5,
        // and the after-split faces follow them.
        EXPECT_EQ(Names(s.wheel().orderedFaces),
                  (std::vector<std::string>{"Face0", "Face1", "Face2", "Face4", "Face3", "Face5", "Face6",
                                            "Face7", "Face8", "Face9"}));
    }
    {
        // A third left face takes no slot after the split and stays where the last layout put it.
        WheelScene s(5, 3);
        s.wheel().LayOutRotatorBeforeSplit();
        // Taken from the scene's own list because the second layout drops this face from the
        // ordered one. The first layout does give it a slot, and that is the state recorded here.
        LevelSelectWheelFace& surplus = *s.left[2];
        const engine::Vector3 position = surplus.transform()->localPosition();
        const engine::Transform* parent = surplus.transform()->parent();
        const int index = surplus.faceIndex;
        s.wheel().LayOutRotatorAfterSplit();
        // The two right faces pair with the first two left ones, Face4 and Face5. Face6 has no
        // partner and is left out, so the list has ten entries for eleven faces.
        EXPECT_EQ(Names(s.wheel().orderedFaces),
                  (std::vector<std::string>{"Face0", "Face1", "Face2", "Face4", "Face3", "Face5", "Face7",
                                            "Face8", "Face9", "Face10"}));
        ExpectNear(surplus.transform()->localPosition(), position);
        EXPECT_EQ(surplus.transform()->parent(), parent);
        EXPECT_EQ(surplus.faceIndex, index);
    }
}

TEST(LevelSelectWheel, InALineSetsOnlyPoses) {
    WheelScene s;
    s.wheel().LayOutRotatorBeforeSplit();
    // A copy, so that it still holds the old order if the call under test were to change the
    // wheel's list.
    const Faces before = s.wheel().orderedFaces;
    const std::set<int> visible = s.VisibleSlots();
    const float multiplier = s.gear->gearedMultiplier;
    std::vector<int> indices;
    for (const auto& face : before) indices.push_back(face->faceIndex);

    s.wheel().LayOutRotatorInALine();
    const float radius = s.wheel().CalculateRadius();
    // The line uses the alternating after-split order even though the wheel was last laid out
    // before the split, so position in the line and slot differ from the fourth face on.
    const std::vector<std::string> line = {"Face0", "Face1", "Face2", "Face4", "Face3",
                                           "Face5", "Face6", "Face7", "Face8", "Face9"};
    for (std::size_t i = 0; i < line.size(); ++i) {
        SCOPED_TRACE(line[i]);
        const LevelSelectWheelFace* face = nullptr;
        // Faces are found by name because their place in the saved list is not their place in the
        // line.
        for (const auto& f : before)
            if (f->gameObject()->name == line[i]) face = f.Get();
        ASSERT_NE(face, nullptr);
        // Faces stand 16 units apart along x, all at the front face's depth and unrotated: Face4
        // is fourth, so it lies at x = 48.
        ExpectNear(face->transform()->localPosition(), {16.0f * static_cast<float>(i), 0.0f, -radius});
        EXPECT_NEAR(
            engine::Quaternion::Angle(face->transform()->localRotation(), engine::Quaternion::identity), 0.0f,
            0.05f);
    }
    // Order, visibility, gear multiplier and indices all stay as the earlier layout left them, so
    // the drum's bookkeeping does not describe the line's positions.
    EXPECT_EQ(Names(s.wheel().orderedFaces), Names(before));
    EXPECT_EQ(s.VisibleSlots(), visible);
    EXPECT_EQ(s.gear->gearedMultiplier, multiplier);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i]->faceIndex, indices[i]);
}

TEST(LevelSelectWheel, TheWheelAndItsFacesLoadFromASceneFile) {
    MoverScene scene;
    engine::RegisterEngineTypes();
    RegisterCameraTypes();
    RegisterLevelSelectTypes();
    // The text below names this type and its wheel field by these exact strings, so both must be
    // registered before the scene is built.
    engine::TypeRegistry::Register<WheelHolder>("Tests.WheelHolder", "tests")
        .Base<engine::Behaviour>()
        .Field("wheel", &WheelHolder::wheel);
    // The ref numbers link objects to one another: 11 is the scroll mover, used by both the gear
    // and the wheel. The left and after-split lists are not given, which also tests a layout with
    // empty lists.
    const char* text = R"({"objects": [
        {"ref": 1, "name": "Camera Service", "components": [{"type": "CameraService", "fields": {
            "supportedAspectRatios": [{"name": "16:9", "aspectRatio": 0.5625, "numHorizontalBlocks": 9}]}}]},
        {"ref": 2, "name": "Main Camera", "tag": "MainCamera",
         "components": [{"type": "engine.Camera", "fields": {"orthographic": true}}]},
        {"ref": 3, "name": "Reference", "components": [{"type": "engine.Camera", "fields": {
            "orthographic": true, "orthographicSize": 4}}]},
        {"ref": 10, "name": "Scroll", "components": [{"type": "Mover", "ref": 11}]},
        {"ref": 20, "name": "Drum", "components": [{"type": "Mover", "ref": 21, "fields": {
             "limits": {"motionType": "Rotate"}}},
            {"type": "GearDriver", "ref": 22, "fields": {"moverInput": {"ref": 11},
             "gearType": "TranslateToRotate"}}],
         "children": [{"ref": 30, "name": "A", "components": [{"type": "LevelSelectWheelFace", "ref": 31}]},
                      {"ref": 32, "name": "B", "components": [{"type": "LevelSelectWheelFace", "ref": 33}]},
                      {"ref": 34, "name": "C", "components": [{"type": "LevelSelectWheelFace", "ref": 35}]}]},
        {"ref": 40, "name": "Hidden"},
        {"ref": 50, "name": "LevelSelect", "components": [{"type": "Tests.WheelHolder", "fields": {"wheel": {
            "scrollMover": {"ref": 11}, "rotatorGearDriver": {"ref": 22}, "hiddenFacesContainer": {"ref": 40},
            "actualSceneCamera": {"ref": 3}, "beforeSplitFaces": [{"ref": 31}],
            "rightSplitFaces": [{"ref": 33}], "endBlankFaces": [{"ref": 35}], "numFacesOnWheel": 5,
            "faceHeight": 8}}}]}
    ]})";
    {
        // The batch spans the build and ends with this block, before the world is stepped.
        engine::ActivationBatch batch;
        ASSERT_TRUE(
            engine::SceneFiles::BuildFromText(*engine::SceneManager::SceneForNewObjects(), text, "Wheel"));
    }
    scene.world.Step();
    auto* holder = engine::GameObject::Find("LevelSelect")->GetComponent<WheelHolder>();
    const auto* current = engine::GameObject::Find("Main Camera")->GetComponent<engine::Camera>();
    LevelSelectWheelController& wheel = holder->wheel;
    ASSERT_NE(wheel.scrollMover.Get(), nullptr);
    // The camera's size is read back rather than written as a number, because the text does not
    // set it. The 8 is the face height from the text and the 4 is the reference camera's size.
    EXPECT_FLOAT_EQ(wheel.scrollMover->limits.notchSeparation, 8.0f * current->orthographicSize / 4.0f);
    wheel.LayOutRotatorBeforeSplit();
    EXPECT_EQ(Names(wheel.orderedFaces), (std::vector<std::string>{"A", "B", "C"}));
    // The first slot has index -2 even with a single before-split face, so the offset is fixed and
    // does not follow the length of that list.
    EXPECT_EQ(wheel.orderedFaces[0]->faceIndex, -2);
    // The third face has index 0 and so stands at the front, inside the window.
    EXPECT_TRUE(wheel.orderedFaces[2]->isVisible);
}
