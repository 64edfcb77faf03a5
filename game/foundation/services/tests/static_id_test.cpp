/*
 * Covers the static id types and ProxyComponentReference. The path tests build small hierarchies
 * and compare the text, and the marker test looks up _id through the registry. The map test goes
 * through one sequence of operations on the shared table, counting error lines to show which
 * operations are silent. The last test adds components one at a time to show which of them the
 * proxy prefers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <type_traits>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "game/foundation/services/proxy_component_reference.h"
#include "game/foundation/services/register_services_types.h"
#include "game/foundation/services/static_id_attribute.h"
#include "game/foundation/services/static_id_behaviour.h"
#include "game/foundation/services/static_id_map.h"
#include "testkit/test_world.h"

namespace statictest {
// A component with no behaviour of its own, there only to be searched for.
class Fader : public engine::Behaviour {};
}  // namespace statictest

using statictest::Fader;

TEST(StaticIDBehaviour, TransformScenePathNamesTheAncestors) {
    testkit::TestWorld world;
    // The path takes the active scene's name, so it is set here to a known value.
    engine::SceneManager::SceneForNewObjects()->name = "Scene";
    auto* root = world.Create("Root");
    auto* parent = world.Create("Parent", root);
    auto* child = world.Create("Child", parent);

    // Root has no ancestors, so its path is empty, or the bare "Scene" without a trailing slash.
    // In no case does the object's own name appear.
    const struct {
        engine::GameObject* object;
        bool includeSceneName;
        const char* expected;
    } cases[] = {
        {root, false, ""},
        {root, true, "Scene"},
        {child, false, "Root/Parent"},
        {child, true, "Scene/Root/Parent"},
    };
    for (const auto& c : cases) {
        // Names the failing row, since every row shares one check.
        SCOPED_TRACE(c.object->name + (c.includeSceneName ? " with the scene" : ""));
        EXPECT_EQ(StaticIDBehaviour::GetTransformScenePath(c.object->transform(), c.includeSceneName),
                  c.expected);
    }
}

TEST(StaticIDBehaviour, TransformScenePathOfNothingIsEmptyWithAnErrorLine) {
    testkit::TestWorld world;
    world.log().ExpectError("GetTransformScenePath was given no transform");
    // Even with the scene name asked for the result is empty: the missing transform ends the call
    // before the scene is looked at.
    EXPECT_EQ(StaticIDBehaviour::GetTransformScenePath(nullptr, true), "");
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
}

TEST(StaticIDBehaviour, ScenePathIsTakenAtFirstReadAndKept) {
    testkit::TestWorld world;
    auto* level = world.Create("Level");
    auto* chunk = world.Create("Chunk2", level);
    auto* lever = world.Spawn<StaticIDBehaviour>("Lever", chunk);
    auto* root = world.Spawn<StaticIDBehaviour>("Lamp");

    EXPECT_EQ(lever->scenePathToComponent(), "Level/Chunk2 (Lever)");
    // Without ancestors the part before the parentheses is empty, but the space stays.
    EXPECT_EQ(root->scenePathToComponent(), " (Lamp)");

    lever->gameObject()->name = "Renamed";
    // A path computed now would read " (Renamed)". The checks below still expect the old text
    // because the first read was cached.
    lever->transform()->SetParent(nullptr);
    root->gameObject()->name = "Other";
    EXPECT_EQ(lever->scenePathToComponent(), "Level/Chunk2 (Lever)");
    EXPECT_EQ(root->scenePathToComponent(), " (Lamp)");
}

TEST(StaticIDBehaviour, ItsIdFieldCarriesTheStaticIdMarker) {
    testkit::TestWorld world;
    RegisterServicesTypes();
    const engine::TypeInfo* type = engine::TypeRegistry::FindFor<StaticIDBehaviour>();
    ASSERT_NE(type, nullptr);
    const engine::FieldInfo* id = type->FindField("_id");
    ASSERT_NE(id, nullptr);
    // The marker is attached to the field's description, so it is found through FieldInfo and not
    // on the object.
    EXPECT_TRUE(id->HasAttribute<StaticIDAttribute>());
}

// The table's values are the 32-bit instance ids tools and logic exchange.
static_assert(std::is_same_v<decltype(StaticIDMap::GetInstanceId("")), std::optional<std::int32_t>>);

TEST(StaticIDMap, KeepsTheFirstEntryForAnIdAndReportsAbsentOnes) {
    testkit::TestWorld world;
    world.log().ExpectError("StaticID");
    // The table outlives a test world, so entries from an earlier test in the same process are
    // cleared first.
    StaticIDMap::Clear();

    EXPECT_TRUE(StaticIDMap::Register("node-1", 41));
    EXPECT_FALSE(StaticIDMap::Register("node-1", 42));
    EXPECT_EQ(StaticIDMap::GetInstanceId("node-1"), 41);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "already registered"), 1);

    // Removing an unknown id is silent: the count below finds one "is not registered" line, which
    // comes from GetInstanceId.
    StaticIDMap::Deregister("absent");
    StaticIDMap::Deregister("node-1");
    // Asking whether an id is present logs nothing, unlike asking for its value.
    EXPECT_FALSE(StaticIDMap::ContainsStaticId("node-1"));
    EXPECT_EQ(StaticIDMap::GetInstanceId("node-1"), std::nullopt);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error, "is not registered"), 1);

    StaticIDMap::Register("a", 1);
    StaticIDMap::Clear();
    EXPECT_FALSE(StaticIDMap::ContainsStaticId("a"));
}

TEST(ProxyComponentReference, FindsOnItselfFirstThenActiveDescendants) {
    testkit::TestWorld world;
    auto* proxy = world.Spawn<ProxyComponentReference>("Hint");
    auto* hidden = world.Create("Hidden", proxy->gameObject());
    hidden->AddComponent<Fader>();
    hidden->SetActive(false);
    // The only Fader sits on an inactive child, so it does not count and the result is null.
    EXPECT_EQ(proxy->GetReferenceComponent<Fader>(), nullptr);

    auto* child = world.Spawn<Fader>("Text", proxy->gameObject());
    EXPECT_EQ(proxy->GetReferenceComponent<Fader>(), child);

    // Added last and still preferred: the proxy's own object is searched before its children, and
    // the search is made anew at each call.
    auto* own = proxy->gameObject()->AddComponent<Fader>();
    EXPECT_EQ(proxy->GetReferenceComponent<Fader>(), own);
}
