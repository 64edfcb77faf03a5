// Scene files, single and background loads, persistence and Instantiate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/assets/scriptable_object.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/io/file_system.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/messages.h"
#include "engine/scene/scene_file.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

// Link's callbacks append the object name, a dot and the callback name here, so a test can compare
// the exact order of calls across several objects. It is a global because the Links are built by
// the engine, from scene text or by Instantiate, and hold no pointer to the fixture. SetUp empties
// it, and some tests empty it again once their own arrangement has filled it.
std::vector<std::string> g_calls;

struct Entry {
    int a = 0;
    std::string b;
};

// An asset rather than a component: scene text names it by file stem, so {"asset": "Warm"} leads
// to Warm.json under the resources root.
class Palette : public ScriptableObject {
  public:
    int hue = 0;
};

// Holds one field of each kind that loading and copying must handle: a plain number, references to
// a component, an object and an asset, and a list of records. The callbacks log the component's
// name, which is that of the object it sits on.
class Link : public Behaviour {
  public:
    int value = 0;
    Ref<Link> other;
    Ref<GameObject> target;
    Ref<Palette> palette;
    std::vector<Entry> entries;
    void Awake() override { g_calls.push_back(name + ".Awake"); }
    void OnEnable() override { g_calls.push_back(name + ".OnEnable"); }
    void Start() override { g_calls.push_back(name + ".Start"); }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_calls.clear();
        // The strings given here are the keys of the JSON texts below: the type name matches
        // "type" and the field names match the members of "fields". Renaming one means changing
        // the scene texts too. SetUp runs before each test, so the same names are registered again
        // for every test in the process.
        TypeRegistry::Register<Entry>("Tests.Entry", "tests").Field("a", &Entry::a).Field("b", &Entry::b);
        TypeRegistry::Register<Palette>("Tests.Palette", "tests").Base<Object>().Field("hue", &Palette::hue);
        TypeRegistry::Register<Link>("Tests.Link", "tests")
            .Base<Behaviour>()
            .Field("value", &Link::value)
            .Field("other", &Link::other)
            .Field("target", &Link::target)
            .Field("palette", &Link::palette)
            .Field("entries", &Link::entries);
        content = world.dataFolder() / "content";
        File::CreateDirectory((content / "scenes").string());
        File::CreateDirectory((content / "resources").string());
        // The folder has to exist before this write, and the type named in the text is the one
        // registered above.
        File::WriteAllText((content / "resources" / "Warm.json").string(),
                           R"({"type": "Tests.Palette", "fields": {"hue": 30}})");
        Resources::SetRoot((content / "resources").string());
    }

    // Stores the text without checking it, which lets a test write broken JSON. The name becomes
    // the file stem, and the tests give the same name to Install and to the load call.
    void WriteScene(const std::string& name, const std::string& text) {
        File::WriteAllText((content / "scenes" / (name + ".json")).string(), text);
    }
    // Writes the list of scenes, then installs it from the content folder. Install({"One", "Two"})
    // produces {"scenes": ["scenes/One.json", "scenes/Two.json"]}, and an empty vector produces an
    // empty list.
    void Install(const std::vector<std::string>& scenes) {
        std::string list = R"({"scenes": [)";
        // The inner brackets build a std::string before the separator is added. Without them two
        // plain character pointers would be added, which does not compile. The separator is empty
        // for index 0, so no comma leads the list.
        for (std::size_t i = 0; i < scenes.size(); ++i)
            list += (i ? ", " : "") + ("\"scenes/" + scenes[i] + ".json\"");
        File::WriteAllText((content / "build.json").string(), list + "]}");
        SceneFiles::Install(content.string());
    }

    testkit::TestWorld world;
    std::filesystem::path content;
};

// Objects (1, 2, 3) and components (10, 20) are numbered in one shared set of refs. A's Link names
// 20 before B has appeared in the text, so that reference cannot be resolved in a single pass from
// top to bottom. B's Link points back at object 1 and at the inactive child 3.
const char* kPair = R"({"objects": [
  {"ref": 1, "name": "A", "transform": {"p": [1, 2, 3]}, "components": [
     {"type": "Tests.Link", "ref": 10, "fields": {"value": 7, "other": {"ref": 20}, "palette": {"asset": "Warm"},
      "entries": [{"a": 1, "b": "x"}, {"a": 2, "b": "y"}]}}],
   "children": [{"ref": 3, "name": "Hidden", "active": false}]},
  {"ref": 2, "name": "B", "components": [
     {"type": "Tests.Link", "ref": 20, "fields": {"other": {"ref": 1}, "target": {"ref": 3}}}]}
]})";

}  // namespace

// Nothing steps the world after the load, so the expected calls hold Awake and OnEnable but no
// Start: the immediate load runs set-up before it returns and leaves Start to a frame.
TEST_F(SceneTest, AFileWithCrossReferencesRecordsAndAnAssetLoadsResolved) {
    WriteScene("Pair", kPair);
    Install({"Pair"});
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Pair"));
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Pair");
    GameObject* a = GameObject::Find("A");
    GameObject* b = GameObject::Find("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    auto* la = a->GetComponent<Link>();
    auto* lb = b->GetComponent<Link>();
    EXPECT_EQ(la->value, 7);
    EXPECT_EQ(la->other, lb);
    EXPECT_EQ(lb->other, la);  // an object's id given to a component field takes its component
    ASSERT_TRUE(lb->target);
    EXPECT_EQ(lb->target->name, "Hidden");  // references may point at inactive objects
    ASSERT_TRUE(la->palette);
    EXPECT_EQ(la->palette->hue, 30);
    ASSERT_EQ(la->entries.size(), 2u);
    EXPECT_EQ(la->entries[1].b, "y");
    EXPECT_EQ(a->transform()->position().y, 2.0f);
    // Every field was in place before the first set-up; set-up and enable pair per component.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
}

// Each of the first three objects has a different fault: an unregistered type, a string for an int
// field, and a ref that no entry defines. The load still returns true.
TEST_F(SceneTest, BadEntriesAreErrorLinesNamingSceneAndObjectAndTheRestLoads) {
    WriteScene("Bad", R"({"objects": [
      {"name": "Ghost", "components": [{"type": "Tests.Nothing"}]},
      {"name": "Wrong", "components": [{"type": "Tests.Link", "fields": {"value": "seven"}}]},
      {"name": "Dangling", "components": [{"type": "Tests.Link", "fields": {"other": {"ref": 99}}}]},
      {"name": "Fine", "components": [{"type": "Tests.Link", "fields": {"value": 3}}]}
    ]})");
    Install({"Bad"});
    world.log().ExpectError("Bad");
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Bad"));
    const auto errors = world.log().Messages(LogLevel::Error);
    // A lower bound, since only the presence of a line for each faulty object matters here and
    // further lines are allowed.
    ASSERT_GE(errors.size(), 3u);
    // Scene name and object name must occur in the same line; finding them in two separate lines
    // does not count.
    auto mentions = [&](const std::string& object) {
        for (const auto& e : errors)
            if (e.find("Bad") != std::string::npos && e.find(object) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("Ghost"));
    EXPECT_TRUE(mentions("Wrong"));
    EXPECT_TRUE(mentions("Dangling"));
    ASSERT_NE(GameObject::Find("Ghost"), nullptr);  // the object is still built
    EXPECT_EQ(GameObject::Find("Fine")->GetComponent<Link>()->value, 3);
}

TEST_F(SceneTest, ObjectMembersOfTheWrongKindAreErrorLinesWithDefaultsAndTheRestLoads) {
    // The values sit at or past the limits: 32 is one above the highest layer, 1e30 is far outside
    // the range of int, and 1e39 is a valid double but larger than the largest float, about
    // 3.4e38. The first object has an unusable name, so it is looked up below by the default,
    // "GameObject".
    WriteScene("Kinds", R"({"objects": [
      {"name": []},
      {"name": "Huge", "layer": 1e30},
      {"name": "Past", "layer": 32},
      {"name": "Tagged", "tag": 5, "layer": 9},
      {"name": "Switch", "active": "no"},
      {"name": "Far", "transform": {"p": [1e39, 0, 0]}},
      {"name": "Fine", "layer": 4, "tag": "Player", "components": [{"type": "Tests.Link", "fields": {"value": 3}}]}
    ]})");
    Install({"Kinds"});
    world.log().ExpectError("Kinds");
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Kinds"));
    const struct {
        const char* object;
        const char* fault;
    } expected[] = {{"GameObject", "\"name\" must be a string"},
                    {"Huge", "\"layer\" must be a whole number from 0 to 31, not 1e+30"},
                    {"Past", "\"layer\" must be a whole number from 0 to 31, not 32"},
                    {"Tagged", "\"tag\" must be a string"},
                    {"Switch", "\"active\" must be true or false"},
                    {"Far", "transform \"p\" needs three finite numbers"}};
    for (const auto& e : expected) {
        // Exactly one line per fault, with the object's name and the reason together, so both a
        // repeated report and a vague one fail the test.
        EXPECT_EQ(world.log().Count(LogLevel::Error, "object '" + std::string(e.object) + "': " + e.fault), 1)
            << e.fault;
        ASSERT_NE(GameObject::Find(e.object), nullptr) << e.object;
    }
    EXPECT_EQ(GameObject::Find("Huge")->layer, 0);
    EXPECT_EQ(GameObject::Find("Past")->layer, 0);
    EXPECT_EQ(GameObject::Find("Tagged")->tag, "Untagged");
    // The bad tag on this object does not stop its valid layer from being applied.
    EXPECT_EQ(GameObject::Find("Tagged")->layer, 9);
    EXPECT_EQ(GameObject::Find("Far")->transform()->position(), Vector3::zero);
    GameObject* fine = GameObject::Find("Fine");
    EXPECT_EQ(fine->layer, 4);
    EXPECT_EQ(fine->tag, "Player");
    EXPECT_EQ(fine->GetComponent<Link>()->value, 3);
}

TEST_F(SceneTest, HierarchiesPastTheDepthLimitAreCutWithOneErrorLine) {
    // 3,000 levels: deeper than any walk over the hierarchy can recurse.
    std::string deep;
    // Each turn opens one object and its list of children. The "{}" is the innermost object, and
    // the second loop closes the 3,000 open pairs, so the text itself is well formed and only its
    // depth is at fault.
    for (int i = 0; i < 3000; ++i) deep += R"({"name": "Level", "children": [)";
    deep += "{}";
    for (int i = 0; i < 3000; ++i) deep += "]}";
    WriteScene("Deep", R"({"objects": [)" + deep + R"(, {"name": "After"}]})");
    Install({"Deep"});
    world.log().ExpectError("nested deeper than 128 levels");
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Deep"));
    // Counts errors of any text: the thousands of levels cut off must share a single line.
    EXPECT_EQ(world.log().Count(LogLevel::Error), 1);
    int levels = 0;
    // Follows the first child down in a loop, without recursion. Every level has the same name, so
    // reaching 128 also depends on Find returning the outermost one.
    for (Transform* t = GameObject::Find("Level")->transform(); t != nullptr;
         t = t->childCount() > 0 ? t->GetChild(0) : nullptr)
        ++levels;
    EXPECT_EQ(levels, 128);
    EXPECT_NE(GameObject::Find("After"), nullptr);  // the next root object still loads
}

TEST_F(SceneTest, MalformedSceneTextIsOneErrorAndLoadsNothing) {
    WriteScene("Broken", "{\"objects\": [ {\"name\": ");
    Install({"Broken"});
    world.log().ExpectError("Broken");
    SceneManager::LoadSceneImmediate("Broken");
    EXPECT_EQ(world.log().Count(LogLevel::Error, "Broken"), 2);  // not JSON; loaded with errors
    // An active scene still exists after the failed load; it just has no root objects.
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0);
}

TEST_F(SceneTest, SingleLoadKeepsPersistentObjectsAndDestroysTheRest) {
    WriteScene(
        "One",
        R"({"objects": [{"name": "Keeper", "components": [{"type": "Tests.Link", "fields": {"value": 1}}]},
                                      {"name": "Gone", "components": [{"type": "Tests.Link"}]}]})");
    WriteScene("Two", R"({"objects": [{"name": "New", "components": [{"type": "Tests.Link"}]}]})");
    Install({"One", "Two"});
    SceneManager::LoadSceneImmediate("One");
    // Lets the Start calls of the first scene happen now, before g_calls is cleared, so they
    // cannot turn up in the list checked at the end.
    world.Step();
    GameObject* keeper = GameObject::Find("Keeper");
    // Differs from the 1 in the scene text, so finding 42 later proves that the live object was
    // kept and not built afresh.
    keeper->GetComponent<Link>()->value = 42;
    GameObject::DontDestroyOnLoad(keeper);
    // A Ref tests false once its object is destroyed, whereas a raw pointer would be left dangling
    // and could not be checked.
    Ref<GameObject> gone(GameObject::Find("Gone"));
    g_calls.clear();

    SceneManager::LoadScene("Two");
    EXPECT_TRUE(gone);  // the load happens at the next frame start
    world.Step();
    EXPECT_FALSE(gone);
    ASSERT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(keeper->GetComponent<Link>()->value, 42);
    EXPECT_NE(GameObject::Find("New"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Two");
    // The persistent object is not set up or started again; the new one starts in the load frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"New.Awake", "New.OnEnable", "New.Start"}));
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    WriteScene("Next", R"({"objects": [{"name": "N", "components": [{"type": "Tests.Link"}]}]})");
    Install({"Next"});
    int loaded = 0;
    // Writes into g_calls as well, which fixes the place of the notice: after set-up and enable of
    // the new objects, before their Start.
    SceneManager::AddSceneLoadedListener([&](Scene& scene, LoadSceneMode) {
        ++loaded;
        EXPECT_EQ(scene.name, "Next");
        g_calls.push_back("loaded");
    });
    auto op = SceneManager::LoadSceneAsync("Next");
    ASSERT_NE(op, nullptr);
    // Cleared before the first frame runs, so the load has no chance to activate the scene early.
    op->allowSceneActivation = false;
    world.Step(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(loaded, 0);
    op->allowSceneActivation = true;
    EXPECT_TRUE(engine::Engine::RunUntil([&] { return op->isDone(); }, 5));
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"N.Awake", "N.OnEnable", "loaded", "N.Start"}));
}

TEST_F(SceneTest, UnknownSceneIsAnErrorLineOnly) {
    Install({});
    // Stands in the current scene to show that a failed load does not unload it. The frame step
    // matters, because a requested load takes effect only at the start of a frame.
    world.Create("Stays");
    world.log().ExpectError("Nowhere");
    SceneManager::LoadScene("Nowhere");
    world.Step();
    EXPECT_NE(GameObject::Find("Stays"), nullptr);
}

TEST_F(SceneTest, InstantiateCopiesFieldsAndPointsInternalReferencesAtTheCopies) {
    GameObject* root = world.Create("Root");
    GameObject* child = world.Create("Child", root);
    GameObject* outside = world.Create("Outside");
    auto* lr = root->AddComponent<Link>();
    auto* lc = child->AddComponent<Link>();
    lr->value = 5;
    // Root and child point at each other, so neither can be copied with its final reference until
    // both copies exist. The target lies outside the copied tree.
    lr->other = lc;
    lr->target = outside;
    lr->entries = {{1, "one"}};
    lc->other = lr;
    // Drops the calls logged when the two Links were added, leaving only those of the copies.
    g_calls.clear();

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Root");
    auto* cr = copy->GetComponent<Link>();
    // Reached through the copy's own hierarchy, since a lookup by name could return the original
    // child.
    auto* cc = copy->transform()->GetChild(0)->gameObject()->GetComponent<Link>();
    EXPECT_EQ(cr->value, 5);
    EXPECT_EQ(cr->entries.size(), 1u);
    EXPECT_EQ(cr->other, cc);
    EXPECT_EQ(cc->other, cr);
    EXPECT_EQ(cr->target, outside);  // references out of the tree stay
    EXPECT_EQ(g_calls.size(), 4u);   // set-up and enable of both copies ran inside the call
}

namespace {
// The methods are ordinary members, not overrides; the registration in the test is what makes them
// callable by name.
class Listener : public Behaviour {
  public:
    std::vector<std::string> heard;
    void QuitApplication() { heard.push_back("quit"); }
    void OnClickAndroidDialog(std::string answer) { heard.push_back(answer); }
};
}  // namespace

TEST_F(SceneTest, NamedMessagesReachEveryComponentThatHasTheMethod) {
    TypeRegistry::Register<Listener>("Tests.Listener", "tests")
        .Base<Behaviour>()
        .Method("QuitApplication", &Listener::QuitApplication)
        .Method("OnClickAndroidDialog", &Listener::OnClickAndroidDialog, {"answer"});
    GameObject* go = world.Create("Dialog");
    // Two components of one type on the same object: delivery must not stop at the first that has
    // the method.
    auto* a = go->AddComponent<Listener>();
    auto* b = go->AddComponent<Listener>();
    go->AddComponent<Link>();  // has no such method: skipped
    EXPECT_TRUE(SendNamedMessage("Dialog", "QuitApplication"));
    EXPECT_TRUE(SendNamedMessage("Dialog", "OnClickAndroidDialog", std::string("yes")));
    EXPECT_EQ(a->heard, (std::vector<std::string>{"quit", "yes"}));
    EXPECT_EQ(b->heard, a->heard);
    world.log().ExpectError("no receiver");
    world.log().ExpectError("no active object");
    // Two separate failures, both returning false: an object on which no component has the method,
    // and a name that belongs to no object.
    EXPECT_FALSE(SendNamedMessage("Dialog", "Missing"));
    EXPECT_FALSE(SendNamedMessage("Nobody", "QuitApplication"));
}
