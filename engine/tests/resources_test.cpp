// Data and text assets loaded by name: references between assets, cycles and nesting, the declared type
// of a reference field, and names confined to the resources folder.

#include "engine/assets/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/scriptable_object.h"
#include "engine/assets/text_asset.h"
#include "engine/io/file_system.h"
#include "engine/scene/engine_types.h"
#include "testkit/test_world.h"

using namespace engine;

namespace {

// The value tells which file a node was loaded from, next links nodes into chains and loops, and
// note refers to a text asset.
class Node : public ScriptableObject {
  public:
    int value = 0;
    Ref<Node> next;
    Ref<TextAsset> note;
};

/// Not registered: a reference field to it can name no asset file, only an asset made in code.
class Plain : public Object {};

class Holder : public ScriptableObject {
  public:
    // The declared type has no registered name, so a mismatch has to be found and reported without
    // one.
    Ref<Plain> plain;
};

// The resources root lies one level below content, so a test can put real files just outside the
// root and show that names cannot reach them.
class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterEngineTypes();
        // The registered names are what the JSON files give as "type", and the field names are
        // their keys under "fields". Both must match the strings written by the tests.
        TypeRegistry::Register<Node>("Tests.Node", "tests")
            .Base<ScriptableObject>()
            .Field("value", &Node::value)
            .Field("next", &Node::next)
            .Field("note", &Node::note);
        TypeRegistry::Register<Holder>("Tests.Holder", "tests")
            .Base<ScriptableObject>()
            .Field("plain", &Holder::plain);
        content = world.dataFolder() / "content";
        root = content / "resources";
        File::CreateDirectory(root.string());
        Resources::SetRoot(root.string());
    }

    // Takes the file name with its extension, while loading uses the name without it. Returns void
    // because googletest's ASSERT macros need that in a helper.
    void Asset(const std::string& name, const std::string& text) {
        const auto file = root / name;
        File::CreateDirectory(file.parent_path().string());
        ASSERT_TRUE(File::WriteAllText(file.string(), text));
    }
    // NodeAsset("A", "B", 1) writes {"type": "Tests.Node", "fields": {"value": 1, "next":
    // {"asset": "B"}}} to A.json. Names are inserted without escaping, so they must be plain text.
    void NodeAsset(const std::string& name, const std::string& next, int value = 0) {
        Asset(name + ".json", R"({"type": "Tests.Node", "fields": {"value": )" + std::to_string(value) +
                                  R"(, "next": {"asset": ")" + next + R"("}}})");
    }

    testkit::TestWorld world;
    std::filesystem::path content;
    std::filesystem::path root;
};

TEST_F(ResourcesTest, AnAssetThatComesBackToItselfIsCutWithTheChainNamed) {
    NodeAsset("A", "B", 1);
    NodeAsset("B", "A", 2);
    NodeAsset("Self", "./Self", 3);  // another spelling of the same file is the same asset
    world.log().ExpectError("names itself");
    world.log().ExpectError("dangling reference");  // the field's own line

    // Loading A loads B for its next field, and B then asks for A, which is still being loaded.
    // That last reference is cut, so A and B both load and the chain ends after B.
    Node* a = Resources::Load<Node>("A");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->next);
    EXPECT_EQ(a->next->value, 2);
    EXPECT_FALSE(a->next->next);  // the reference that closed the loop is left empty
    EXPECT_EQ(world.log().Count(LogLevel::Error, "Resource 'A' names itself through 'A' -> 'B' -> 'A'"), 1);

    Node* self = Resources::Load<Node>("Self");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->value, 3);
    EXPECT_FALSE(self->next);
    // The loop is recognised although the spelling differs, and the message keeps each name as it
    // was written.
    EXPECT_EQ(world.log().Count(LogLevel::Error, "'Self' -> './Self'"), 1);
}

TEST_F(ResourcesTest, ChainsOfAssetsPastTheNestingLimitAreCut) {
    // Writes N0 to N39, each naming the next. N39 names a file that does not exist, but loading is
    // cut long before that.
    for (int i = 0; i < 40; ++i) NodeAsset("N" + std::to_string(i), "N" + std::to_string(i + 1), i);
    world.log().ExpectError("nest deeper than 32");
    world.log().ExpectError("dangling reference");
    int chain = 0;
    for (Node* n = Resources::Load<Node>("N0"); n != nullptr; n = n->next.Get()) ++chain;
    // N0 to N31 load, and N31's next is left empty. The single error shows that the cut is
    // reported once, not again at each level on the way back.
    EXPECT_EQ(chain, 32);
    EXPECT_EQ(world.log().Count(LogLevel::Error, "nest deeper than 32"), 1);
}

TEST_F(ResourcesTest, AReferenceTakesOnlyAssetsOfItsDeclaredTypeEvenWhenThatTypeIsUnregistered) {
    // If "Other" were loaded for the field, its own reference to a missing asset would be followed too.
    NodeAsset("Other", "Missing");
    Asset("Holds.json", R"({"type": "Tests.Holder", "fields": {"plain": {"asset": "Other"}}})");
    Asset("Note.txt", "just text");
    Asset("HoldsNote.json", R"({"type": "Tests.Holder", "fields": {"plain": {"asset": "Note"}}})");
    world.log().ExpectError("dangling reference asset");

    Holder* holder = Resources::Load<Holder>("Holds");
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->plain);
    EXPECT_EQ(world.log().Count(
                  LogLevel::Error,
                  "dangling reference asset 'Other' (wants (anonymous namespace)::Plain (unregistered))"),
              1);
    // The type check comes before the file is used: reading Other would have followed its
    // reference and logged 'Missing'.
    EXPECT_EQ(world.log().Count(LogLevel::Error, "'Missing'"), 0) << "the other asset was not read";
    ASSERT_NE(Resources::Load<Holder>("HoldsNote"), nullptr);
    // A text asset is refused for the field just as a registered node type is.
    EXPECT_FALSE(Resources::Load<Holder>("HoldsNote")->plain);

    // An asset of the declared type made in code binds.
    Plain* made = Object::Create<Plain>();
    // Gives the object a name without any file, so the reference in the JSON below can find it and
    // must yield this very instance.
    Resources::Add("Made", made);
    Asset("HoldsMade.json", R"({"type": "Tests.Holder", "fields": {"plain": {"asset": "Made"}}})");
    Holder* bound = Resources::Load<Holder>("HoldsMade");
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(bound->plain.Get(), made);
}

TEST_F(ResourcesTest, NamesThatLeaveTheResourcesFolderOpenNothing) {
    // Two files outside the root share the name "secret" under different extensions, so a name
    // that escaped the folder would find something to open.
    ASSERT_TRUE(File::WriteAllText((content / "secret.cfg").string(), "outside"));
    ASSERT_TRUE(File::WriteAllText((content / "secret.txt").string(), "outside"));
    std::filesystem::create_symlink(content / "secret.txt", root / "link.txt");
    Asset("Pointing.json", R"({"type": "Tests.Node", "fields": {"note": {"asset": "../secret"}}})");
    world.log().ExpectError("leaves the folder");
    world.log().ExpectError("dangling reference");

    EXPECT_EQ(Resources::Load<TextAsset>("../secret"), nullptr);  // found by the listing before
    EXPECT_EQ(Resources::LoadObject("../secret", nullptr), nullptr);
    // Steps into a subfolder and back out twice, ending at the same place as "../secret" without
    // starting with dots.
    EXPECT_EQ(Resources::Load<TextAsset>("sub/../../secret"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("link"), nullptr);  // a link inside that points out
    Node* pointing = Resources::Load<Node>("Pointing");
    ASSERT_NE(pointing, nullptr);
    // A name inside a reference field is held to the same rule as one passed to Load; the node
    // itself still loads.
    EXPECT_FALSE(pointing->note);
    EXPECT_EQ(world.log().Count(LogLevel::Error, "leaves the folder"), 4);

    // Shares its .cfg extension with one of the files outside, which shows that location and not
    // file type caused the refusals.
    Asset("Inside.cfg", "inside");
    const TextAsset* inside = Resources::Load<TextAsset>("Inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->text, "inside");
}

}  // namespace
