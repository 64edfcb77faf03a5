// The game's orientation configuration: every query answers portrait, whatever the screen's shape.

#include "game/mechanisms/orientation/orientation_override_conf.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "game/mechanisms/orientation/register_orientation_types.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"
#include "tavik-common/orientation-override/register_orientation_override_types.h"
#include "testkit/test_world.h"

using TavikCommon::OrientationOverrideManager;

// Asks through the manager rather than the class itself, so the test also covers that the
// registered configuration is the one picked up.
TEST(OrientationOverrideConf, TheGameAnswersPortraitAtEveryCameraAspect) {
    testkit::TestWorld world;
    TavikCommon::RegisterOrientationOverrideTypes();
    RegisterOrientationTypes();
    RegisterOrientationTypes();  // a second registration changes nothing
    engine::GameObject* go = engine::GameObject::Create("Main Camera");
    go->tag = engine::Camera::kMainCameraTag;
    auto* camera = go->AddComponent<engine::Camera>();

    OrientationOverrideManager::OptimizedInit();
    // The cast gives null if the manager holds no configuration or one of another type; the
    // assertion then ends the test, since the answers below would say nothing about this class.
    ASSERT_NE(
        dynamic_cast<const OrientationOverrideConf*>(OrientationOverrideManager::Instance().configuration()),
        nullptr);
    // An aspect of 0.5 is taller than wide and 2.0 is wider than tall, so an answer taken from the
    // screen's shape would fail on the second.
    for (float aspect : {0.5f, 2.0f}) {
        SCOPED_TRACE(aspect);
        camera->SetAspect(aspect);
        EXPECT_FALSE(OrientationOverrideManager::IsLandscape(true));
        EXPECT_FALSE(OrientationOverrideManager::IsLandscape(false));
        EXPECT_TRUE(OrientationOverrideManager::IsPortrait());
    }
}
