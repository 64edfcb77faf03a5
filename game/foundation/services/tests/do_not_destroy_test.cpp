/*
 * Loads a second scene over a first and checks that an object carrying DoNotDestroy comes through
 * with its other components and their state, while an ordinary object does not.
 */
#include "game/foundation/services/do_not_destroy.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/services/final_update_service.h"
#include "testkit/test_world.h"

TEST(DoNotDestroy, ObjectAndItsServiceSurviveASceneLoad) {
    testkit::TestWorld world;
    // The scene comes from these callbacks, not from a file: any name is accepted, and loading
    // creates a single object.
    engine::SceneManager::SetSceneSource({
        [](const std::string&) { return true; },
        [](engine::Scene&, const std::string&) {
            engine::GameObject::Create("NextSceneObject");
            return true;
        },
    });
    auto* global = world.Create("GlobalComponents");
    global->AddComponent<DoNotDestroy>();
    auto* service = global->AddComponent<FinalUpdateService>();
    // The pass is active by default, so finding it off after the load shows that this very state
    // was kept.
    service->DisableFinalUpdateService();
    engine::Ref<engine::GameObject> sceneObject = world.Create("SceneObject");

    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Next"));
    // A Ref compares equal to null once its object is destroyed.
    EXPECT_EQ(sceneObject, nullptr);
    EXPECT_NE(engine::GameObject::Find("NextSceneObject"), nullptr);
    ASSERT_EQ(FinalUpdateService::Instance().Get(), service);
    EXPECT_FALSE(service->active);
    EXPECT_EQ(global->scene(), engine::SceneManager::PersistentScene());
}
