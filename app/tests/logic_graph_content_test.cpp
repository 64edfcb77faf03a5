// The logic graphs of the shipped scenes keep the scene form of logic graphs: every node and sequencer
// has an id of its own, both sockets of a noodle list it, and every node is in its sequencer's list.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/reflect/json_tree.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "game/boot/game_types.h"
#include "testkit/test_world.h"

namespace {

// GraphProblems parses a scene's text, Collect flattens its object tree into a map keyed by ref,
// and each component is then checked against the ones its refs lead to. Which checks apply depends
// on the component's registered type, so both tests call RegisterGameTypes first: a type the
// registry cannot find matches nothing and its component goes unchecked. The first test proves the
// checker on a small scene broken in one way at a time, and the second runs it over the content
// folder's scene files.
std::string ContentRoot() {
    const char* content = std::getenv("VARROW_CONTENT");
    return content != nullptr ? content : VARROW_SOURCE_CONTENT;
}

// The fields pointer leads into the parsed JSON tree and owns nothing, so the tree must outlive
// every map of these.
struct Component {
    std::string type;
    const engine::JsonNode* fields = nullptr;
};

// A type counts as its own base, and an unknown name on either side gives false. The first test
// needs this to see GameLogic.PlayBookmark as a GameLogic.Node.
bool IsA(const std::string& typeName, const char* baseName) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeName);
    const engine::TypeInfo* base = engine::TypeRegistry::Find(baseName);
    return type != nullptr && base != nullptr && (type == base || type->IsSubclassOf(*base));
}

// Walks the children recursively into one flat map. Only component refs become keys, and a ref met
// twice keeps the later component.
void Collect(const engine::JsonNode& objects, std::map<std::int64_t, Component>& out) {
    for (const engine::JsonNode& object : objects.Items()) {
        for (const engine::JsonNode& component : object["components"].Items())
            if (component.Has("ref"))
                out[component["ref"].AsInt64()] = {component["type"].AsString(), &component["fields"]};
        Collect(object["children"], out);
    }
}

// An entry without a ref reads as -1, so it cannot match a component with an ordinary ref.
bool Lists(const engine::JsonNode& list, std::int64_t ref) {
    for (const engine::JsonNode& item : list.Items())
        if (item["ref"].AsInt64(-1) == ref) return true;
    return false;
}

/// What breaks the scene form in one scene file's text; empty when nothing does.
std::vector<std::string> GraphProblems(const std::string& text) {
    std::vector<std::string> problems;
    const std::optional<engine::JsonNode> root = engine::JsonNode::Parse(text);
    if (!root) return {"not JSON"};
    std::map<std::int64_t, Component> components;
    // Everything is collected before any check because refs can point forward: in the first test's
    // scene, noodle 13 names socket 22, which belongs to a later object.
    Collect((*root)["objects"], components);
    // Nodes and sequencers share this one set, so a node may not reuse a sequencer's id either.
    std::set<std::string> ids;
    for (const auto& [ref, component] : components) {
        const engine::JsonNode& fields = *component.fields;
        const std::string where = component.type + " " + std::to_string(ref);
        const bool node = IsA(component.type, "GameLogic.Node");
        if (node || IsA(component.type, "GameLogic.Sequencer")) {
            const std::string id = fields["_id"].AsString();
            // An empty id is never put in the set, so two of them give two "no id" problems and no
            // repeat.
            if (id.empty())
                problems.push_back(where + ": no id");
            else if (!ids.insert(id).second)
                problems.push_back(where + ": repeated id " + id);
        }
        if (node) {
            // A node without a sequencer looks up -1 and is reported like one whose sequencer does
            // not exist. The end() test must come first, since the list is read through the
            // iterator.
            const auto graph = components.find(fields["sequencer"]["ref"].AsInt64(-1));
            if (graph == components.end() || !Lists((*graph->second.fields)["nodes"], ref))
                problems.push_back(where + ": not in its sequencer's nodes");
        }
        if (IsA(component.type, "GameLogic.Noodle")) {
            // The ends are judged separately, so one noodle can give two problems.
            for (const char* end : {"outputSocket", "inputSocket"}) {
                const auto socket = components.find(fields[end]["ref"].AsInt64(-1));
                if (socket == components.end() || !Lists((*socket->second.fields)["noodles"], ref))
                    problems.push_back(where + ": its " + end + " does not list it");
            }
        }
    }
    return problems;
}

}  // namespace

TEST(LogicGraphContent, TheCheckFindsEachKindOfFault) {
    testkit::TestWorld world;
    RegisterGameTypes();
    // Sequencer 2 lists nodes 11 and 21, and noodle 13 runs from socket 12 to socket 22, both of
    // which list it.
    const std::string good = R"({"objects": [{"ref": 1, "name": "Main", "components": [
        {"type": "GameLogic.Sequencer", "ref": 2, "fields": {"_id": "seq", "nodes": [{"ref": 11}, {"ref": 21}]}}],
      "children": [
        {"ref": 10, "name": "A", "components": [
          {"type": "GameLogic.Bookmark", "ref": 11, "fields": {"_id": "a", "sequencer": {"ref": 2}}},
          {"type": "GameLogic.Socket", "ref": 12, "fields": {"socketType": 1, "noodles": [{"ref": 13}]}},
          {"type": "GameLogic.Noodle", "ref": 13, "fields": {"outputSocket": {"ref": 12}, "inputSocket": {"ref": 22}}}]},
        {"ref": 20, "name": "B", "components": [
          {"type": "GameLogic.PlayBookmark", "ref": 21, "fields": {"_id": "b", "sequencer": {"ref": 2}}},
          {"type": "GameLogic.Socket", "ref": 22, "fields": {"socketType": 0, "noodles": [{"ref": 13}]}}]}]}]})";
    EXPECT_TRUE(GraphProblems(good).empty());
    const struct {
        const char* label;
        const char* from;
        const char* to;
    } faults[] = {
        {"an empty id", R"("_id": "b")", R"("_id": "")"},
        {"a repeated id", R"("_id": "b")", R"("_id": "a")"},
        {"a noodle one socket does not list", R"("socketType": 0, "noodles": [{"ref": 13}])",
         R"("socketType": 0)"},
        {"a node missing from its sequencer", R"("nodes": [{"ref": 11}, {"ref": 21}])",
         R"("nodes": [{"ref": 11}])"},
    };
    // Each fault starts again from the good text. The assertion on the search stops the test if
    // the scene's wording changes and a replacement would no longer apply.
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.label);
        std::string text = good;
        const std::size_t at = text.find(fault.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(fault.from).size(), fault.to);
        // Exactly one problem shows that a fault does not set off other checks. With "b" turned
        // into "a", the map's ref order visits 11 first, so only 21 is a repeat; with socket 22's
        // list gone, only the inputSocket end fails.
        EXPECT_EQ(GraphProblems(text).size(), 1u);
    }
}

TEST(LogicGraphContent, EveryShippedSceneKeepsTheForm) {
    testkit::TestWorld world;
    RegisterGameTypes();
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ContentRoot() + "/scenes")) {
        if (entry.path().extension() != ".json") continue;
        ++scenes;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        SCOPED_TRACE(entry.path().filename().string());
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // problems themselves.
        EXPECT_EQ(GraphProblems(text.str()), std::vector<std::string>{});
    }
    // A folder without scene files would otherwise pass with nothing checked.
    EXPECT_GT(scenes, 0);
}
