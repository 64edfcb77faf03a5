// The small savers: a transform's pose with its angles kept in one turn, the older slider's and wheel's
// values forced back, their JSON, and savers placed without the driver they keep.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "game/logic/deprecated_save_dragger.h"
#include "game/logic/deprecated_save_rotator.h"
#include "game/logic/register_logic_types.h"
#include "game/logic/save_transform.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "game/mechanisms/drivers/register_drivers_types.h"
#include "testkit/test_world.h"

using engine::Quaternion;
using engine::Vector3;
using GameLogic::DEPRECATED_SaveDragger;
using GameLogic::DEPRECATED_SaveRotator;
using GameLogic::SaveTransform;

namespace {

// The world member is built before the constructor body runs, so the types are registered in a
// live world and before a test adds its first saver or driver.
struct SaverWorld {
    testkit::TestWorld world;
    SaverWorld() {
        RegisterLogicTypes();
        RegisterDriversTypes();
    }
};

}  // namespace

TEST(SaveTransform, KeepsAnglesInOneTurnAndRestoresThePose) {
    // Negative angles are stored with a full turn added: -90 becomes 270, -45 becomes 315 and -30
    // becomes 330. Angles already between 0 and 360 stay as they are.
    const struct {
        Vector3 euler;
        Vector3 saved;
    } cases[] = {
        {{0, -90, 0}, {0, 270, 0}},
        {{-30, -90, -45}, {330, 270, 315}},
        {{10, 20, 30}, {10, 20, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.euler.y);
        SaverWorld w;
        engine::GameObject* parent = w.world.Create("Parent");
        // The parent is moved and turned so that local and world values differ. A saver that
        // stored the local pose would not give x = 1 and z = 3. The height would be 2 either way,
        // because the parent sits at height 0 and turns about the vertical axis, so y is not
        // checked after the save.
        parent->transform()->SetPosition({10, 0, 0});
        parent->transform()->SetLocalEulerAngles({0, 45, 0});
        auto* saver = w.world.Spawn<SaveTransform>("Block", parent);
        const Quaternion pose = Quaternion::Euler(c.euler);
        saver->transform()->SetPositionAndRotation({1, 2, 3}, pose);
        saver->OnSave();
        EXPECT_NEAR(saver->position.x, 1.0f, 1e-4f);
        EXPECT_NEAR(saver->position.z, 3.0f, 1e-4f);
        EXPECT_NEAR(saver->rotation.x, c.saved.x, 1e-3f);
        EXPECT_NEAR(saver->rotation.y, c.saved.y, 1e-3f);
        EXPECT_NEAR(saver->rotation.z, c.saved.z, 1e-3f);

        // Moved away first, otherwise OnLoad could do nothing and the checks would still pass.
        saver->transform()->SetPositionAndRotation({-4, 0, 7}, Quaternion::identity);
        saver->OnLoad();
        const Vector3 position = saver->transform()->position();
        EXPECT_NEAR(position.x, 1.0f, 1e-4f);
        EXPECT_NEAR(position.y, 2.0f, 1e-4f);
        EXPECT_NEAR(position.z, 3.0f, 1e-4f);
        // Compared as rotations and not as Euler angles, since the angles come back in another
        // form: -90 was saved as 270, yet both describe the same pose.
        EXPECT_LT(Quaternion::Angle(saver->transform()->rotation(), pose), 0.01f);
    }
}

TEST(OlderDriverSavers, ForceTheirDriverBackToTheSavedValue) {
    SaverWorld w;
    engine::GameObject* slider = w.world.Create("Slider");
    // Driver and saver share one object, and nothing passes the driver to the saver: it finds it
    // there by itself.
    auto* dragger = slider->AddComponent<DEPRECATED_DraggerDriver>();
    auto* draggerSaver = slider->AddComponent<DEPRECATED_SaveDragger>();
    engine::GameObject* wheel = w.world.Create("Wheel");
    auto* rotator = wheel->AddComponent<DEPRECATED_RotatorDriver>();
    auto* rotatorSaver = wheel->AddComponent<DEPRECATED_SaveRotator>();
    w.world.Step();

    dragger->ForceDisplacement(3.0f);
    rotator->ForceCurrentAngle(270.0f);
    draggerSaver->OnSave();
    rotatorSaver->OnSave();
    // Both drivers move on after the save, from 3 to 1 and from 270 to 90. The savers still report
    // 3 and 270, so they hold copies and do not read the driver live.
    dragger->ForceDisplacement(1.0f);
    rotator->ForceCurrentAngle(90.0f);
    EXPECT_FLOAT_EQ(draggerSaver->savedDisplacement(), 3.0f);
    EXPECT_FLOAT_EQ(rotatorSaver->savedAngle(), 270.0f);

    draggerSaver->OnLoad();
    rotatorSaver->OnLoad();
    EXPECT_FLOAT_EQ(dragger->currentDisplacement(), 3.0f);
    EXPECT_FLOAT_EQ(rotator->currentAngle(), 270.0f);
}

TEST(Savers, JsonGivesBackTheirFields) {
    SaverWorld w;
    auto* dragger = w.world.Spawn<DEPRECATED_DraggerDriver>("Slider");
    auto* rotator = w.world.Spawn<DEPRECATED_RotatorDriver>("Wheel");
    auto* draggerSaver = dragger->gameObject()->AddComponent<DEPRECATED_SaveDragger>();
    auto* rotatorSaver = rotator->gameObject()->AddComponent<DEPRECATED_SaveRotator>();
    auto* transformSaver = w.world.Spawn<SaveTransform>("Block");
    dragger->ForceDisplacement(2.5f);
    // The wheel's angle keeps its sign: -45 is saved and read back as -45, where the transform
    // saver would have stored 315.
    rotator->ForceCurrentAngle(-45.0f);
    draggerSaver->OnSave();
    rotatorSaver->OnSave();
    // Set directly, without OnSave, so this part tests the JSON alone.
    transformSaver->position = {1, 2, 3};
    transformSaver->rotation = {0, 270, 15};

    // The copies sit on objects without a driver, so their values can come from the JSON and from
    // nowhere else.
    auto* draggerCopy = w.world.Spawn<DEPRECATED_SaveDragger>("Copy");
    auto* rotatorCopy = w.world.Spawn<DEPRECATED_SaveRotator>("Copy");
    auto* transformCopy = w.world.Spawn<SaveTransform>("Copy");
    draggerCopy->LoadFromJson(draggerSaver->SaveToJson());
    rotatorCopy->LoadFromJson(rotatorSaver->SaveToJson());
    transformCopy->LoadFromJson(transformSaver->SaveToJson());
    EXPECT_FLOAT_EQ(draggerCopy->savedDisplacement(), 2.5f);
    EXPECT_FLOAT_EQ(rotatorCopy->savedAngle(), -45.0f);
    // Exact comparison works because these small whole numbers have exact float forms.
    EXPECT_EQ(transformCopy->position, transformSaver->position);
    EXPECT_EQ(transformCopy->rotation, transformSaver->rotation);
    EXPECT_EQ(draggerCopy->draggerDriver(), nullptr) << "the driver is found on the object, not read";
}

TEST(OlderDriverSavers, WithoutADriverSaySoAndKeepTheirValue) {
    SaverWorld w;
    auto* draggerSaver = w.world.Spawn<DEPRECATED_SaveDragger>("Slider");
    auto* rotatorSaver = w.world.Spawn<DEPRECATED_SaveRotator>("Wheel");
    // With no driver to save from, the JSON is the way to give the saver a value other than its
    // default.
    draggerSaver->LoadFromJson(R"({"_savedDisplacement": 4})");
    // Saving and loading each report the missing driver in their own words, so the two savers
    // produce four lines.
    w.world.log().ExpectError("DEPRECATED_SaveDragger on Slider has no DEPRECATED_DraggerDriver to save");
    w.world.log().ExpectError(
        "DEPRECATED_SaveDragger on Slider has no DEPRECATED_DraggerDriver to load into");
    w.world.log().ExpectError("DEPRECATED_SaveRotator on Wheel has no DEPRECATED_RotatorDriver to save");
    w.world.log().ExpectError("DEPRECATED_SaveRotator on Wheel has no DEPRECATED_RotatorDriver to load into");
    draggerSaver->OnSave();
    draggerSaver->OnLoad();
    rotatorSaver->OnSave();
    rotatorSaver->OnLoad();
    // The OnSave without a driver must leave the 4 alone and not overwrite it with a zero. The
    // wheel's saver was given no value, so it still shows its starting 0.
    EXPECT_FLOAT_EQ(draggerSaver->savedDisplacement(), 4.0f);
    EXPECT_FLOAT_EQ(rotatorSaver->savedAngle(), 0.0f);
}
