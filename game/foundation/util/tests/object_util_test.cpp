/*
 * Builds a small scene of marked objects and checks that the search returns them root by root,
 * parents before children, including inactive and disabled ones, while persistent and destroyed
 * objects stay out.
 */
#include "game/foundation/util/object_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/test_world.h"

namespace objectutiltest {
class Marker : public engine::Behaviour {};
}  // namespace objectutiltest

using objectutiltest::Marker;

TEST(ObjectUtil, FindsInactiveComponentsOfTheActiveSceneRootByRootDepthFirst) {
    testkit::TestWorld world;
    auto* first = world.Create("First");
    auto* branch = world.Create("Branch", first);
    world.Spawn<Marker>("Leaf", branch);
    // Added after Leaf's marker, yet First must come out ahead of Leaf: the order follows the
    // hierarchy, not creation.
    first->AddComponent<Marker>();
    world.Spawn<Marker>("Sibling", first);
    auto* second = world.Spawn<Marker>("Second")->gameObject();
    second->SetActive(false);
    auto* disabled = world.Spawn<Marker>("Disabled");
    disabled->SetEnabled(false);
    auto* persistent = world.Spawn<Marker>("Persistent");
    engine::GameObject::DontDestroyOnLoad(persistent->gameObject());
    world.Spawn<Marker>("Doomed");
    // No world step follows, so the search must skip an object as soon as Destroy was called on
    // it.
    engine::Object::Destroy(engine::GameObject::Find("Doomed"));

    std::vector<std::string> names;
    for (Marker* marker : ObjectUtil::FindObjectsOfTypeIncludingInactive<Marker>())
        names.push_back(marker->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Leaf", "Sibling", "Second", "Disabled"}));
}
