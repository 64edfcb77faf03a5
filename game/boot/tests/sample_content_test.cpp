// The shipped sample content loads and runs with the game's start-up registration, without an error line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/animation/register_animation_types.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/io/path.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/engine_types.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/register_ui_types.h"
#include "game/boot/game_types.h"
#include "game/world/geo_chunk.h"
#include "game/world/nav_service.h"
#include "testkit/test_world.h"

// Walks the start-up path on real content: registration, resource root, scene install, then the
// load of the scene at build index 0. Fatal assertions guard the steps that later ones depend on,
// so a missing content folder or an empty build list ends the test there. After stepping the world
// it looks for results of the running scene: a Terrace object whose mesh has vertices, and a
// navigation service that holds faces.
TEST(SampleContent, TheFirstSceneOfTheBuildListLoadsAndRunsCleanly) {
    testkit::TestWorld world;
    const char* content = std::getenv("VARROW_CONTENT");
    ASSERT_NE(content, nullptr) << "the test runner sets VARROW_CONTENT to the content folder";
    // The game's table lists these three engine registrations as well, so they run a second time
    // inside InitialiseGameCode, which leaves the registered types unchanged.
    engine::RegisterEngineTypes();
    engine::RegisterAnimationTypes();
    engine::RegisterUiTypes();
    InitialiseGameCode();
    engine::Resources::SetRoot(engine::Path::Combine(content, "resources"));
    ASSERT_TRUE(engine::SceneFiles::Install(content));
    ASSERT_GT(engine::SceneManager::sceneCountInBuildSettings(), 0);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(engine::SceneManager::GetScenePathByBuildIndex(0)));
    world.Step(10);

    engine::GameObject* terrace = engine::GameObject::Find("Terrace");
    ASSERT_NE(terrace, nullptr);
    const engine::Mesh* mesh = terrace->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->vertexCount(), 0);
    ASSERT_TRUE(NavService::IsValid());
    EXPECT_GT(NavService::Instance()->navFaces().size(), 0u);
}
