// The graph itself: sockets' far ends, walks up to bookmarks, names, validation, and a graph loaded
// from a scene file whose start steps run in the required order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/activation_batch.h"
#include "engine/core/scene_manager.h"
#include "engine/reflect/type_builder.h"
#include "engine/scene/scene_file.h"
#include "game/foundation/services/registration.h"
#include "game/logic/bookmark.h"
#include "game/logic/play_bookmark.h"
#include "game/logic/validate_object.h"
#include "testkit/game/logic_scene.h"

using GameLogic::Bookmark;
using GameLogic::Node;
using GameLogic::Sequencer;
using GameLogic::Socket;
using logictest::Connect;
using logictest::ProbeNode;

namespace {

// A null list and an empty list both come out as an empty vector, so a test that cares about the
// difference has to compare the pointer itself. A null entry shows up as "gone" instead of being
// skipped, so it still breaks an exact comparison.
std::vector<std::string> Names(const std::vector<engine::Ref<Node>>* nodes) {
    std::vector<std::string> out;
    if (nodes != nullptr)
        for (const engine::Ref<Node>& node : *nodes) out.push_back(node ? node->name : "gone");
    return out;
}

/// A node kind with a field that must hold an object.
class GuardedNode : public ProbeNode {
  public:
    engine::Ref<engine::GameObject> target;
};

}  // namespace

// Root's output socket carries four noodles: three made by Connect and one added by hand with only
// its output side set. The far-end queries must answer A, B, C in that order and leave the fourth
// out.
TEST(LogicGraph, ASocketListsItsFarEndsInNoodleOrderWithoutTheMissingOnes) {
    logictest::LogicScene s;
    ProbeNode* root = s.Probe("Root");
    for (const char* name : {"A", "B", "C"}) Connect(root, s.Probe(name));
    // A noodle whose far end was never set.
    auto* dangling = root->gameObject()->AddComponent<GameLogic::Noodle>();
    dangling->outputSocket = root->firstOutputSocket();
    // The noodle has to be in the socket's own list, because naming the socket in outputSocket
    // alone would not show that the walk over that list skips an unset far end.
    root->firstOutputSocket()->noodles.emplace_back(dangling);
    s.Init();
    EXPECT_EQ(Names(root->GetChildNodes()), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(root->firstOutputSocket()->GetOtherConnectedSockets().size(), 3u);
    // The same query works from the input side, where the far end of B's only noodle is Root.
    EXPECT_EQ(Names(&s.graph->GetNode("B")->firstInputSocket()->GetConnectedNodes()),
              std::vector<std::string>{"Root"});

    // A first output socket without a noodle has no children at all, not an empty list.
    ProbeNode* leaf = s.Probe("Leaf");
    // The socket is made by hand because Connect would hang a noodle on it, and this case needs an
    // output socket with none.
    leaf->outputs.emplace_back(leaf->gameObject()->AddComponent<Socket>());
    leaf->outputs.front()->socketType = Socket::SocketType::Output;
    EXPECT_EQ(leaf->GetChildNodes(), nullptr);
    // A node with nothing connected answers null as well, so callers must test the pointer before
    // they iterate over the children.
    EXPECT_EQ(s.Probe("Bare")->GetChildNodes(), nullptr);
}

// Three separate shapes share one graph: the chain Top, Inner, Work; the lone bookmark Alone; and
// the ring X, Y with Below hanging from Y. Each expectation climbs from one node against the
// direction of the noodles.
TEST(LogicGraph, WalksUpFindTheNearestAndTheTopBookmarkAndEndOnLoops) {
    logictest::LogicScene s;
    Bookmark* top = s.Add<Bookmark>("Top");
    Bookmark* inner = s.Add<Bookmark>("Inner");
    ProbeNode* work = s.Probe("Work");
    Connect(top, inner);
    Connect(inner, work);
    Bookmark* alone = s.Add<Bookmark>("Alone");
    // A ring without a bookmark, and a node hanging below it.
    ProbeNode* x = s.Probe("X");
    ProbeNode* y = s.Probe("Y");
    ProbeNode* below = s.Probe("Below");
    Connect(x, y);
    Connect(y, x);
    // Climbing from Below goes to Y, then X, then Y again. No bookmark lies on that path, so the
    // walk ends only if it notices the repeat, and both searches then answer null.
    Connect(y, below);
    s.Init();

    EXPECT_EQ(Sequencer::GetFirstBookmarkForNode(work), inner);
    EXPECT_EQ(Sequencer::GetFirstBookmarkForNode(inner), top);  // its input is connected: not itself
    // Alone has nothing above it, so the bookmark itself is the answer, unlike Inner, whose
    // connected input sends the search upwards.
    EXPECT_EQ(Sequencer::GetFirstBookmarkForNode(alone), alone);
    // The top-most search does not stop at Inner, the first bookmark it meets above Work, but goes
    // on until nothing lies above.
    EXPECT_EQ(Sequencer::GetTopMostBookmarkForNode(work), top);
    EXPECT_EQ(Sequencer::GetTopMostBookmarkForNode(alone), alone);
    EXPECT_EQ(Sequencer::GetFirstBookmarkForNode(below), nullptr);
    EXPECT_EQ(Sequencer::GetTopMostBookmarkForNode(below), nullptr);
    EXPECT_EQ(Sequencer::GetFirstBookmarkForNode(nullptr), nullptr);
}

// Two nodes share the name "Open", and the one added first must win. The query "open" differs from
// it only in case and is also the start of "open gate", so a match that ignored case or took
// prefixes would wrongly find a node.
TEST(LogicGraph, GetNodeTakesTheFirstExactName) {
    logictest::LogicScene s;
    ProbeNode* first = s.Probe("Open");
    s.Probe("Open");
    s.Probe("open gate");
    EXPECT_EQ(s.graph->GetNode("Open"), first);
    EXPECT_EQ(s.graph->GetNode("open"), nullptr);
    EXPECT_EQ(s.graph->GetNode(""), nullptr);
}

TEST(LogicGraph, ValidationFollowsTheMarkedFieldsAndCountsADestroyedObjectAsMissing) {
    logictest::LogicScene s;
    // The attribute on the registered field is what makes the object required: validation finds it
    // through the type's registration, so a field registered without it would not be checked by
    // this rule.
    RegisterComponent<GuardedNode, GameLogic::TaskNode>("GameLogicTest.GuardedNode", [](auto& t) {
        t.Field("target", &GuardedNode::target).template FieldAttribute<GameLogic::ValidateObject>();
    });
    auto* node = s.Add<GuardedNode>("Guarded");
    // The target has not been set yet, so the node is marked invalid, and the graph reports it
    // too.
    node->ValidateProperties();
    EXPECT_TRUE(node->hasInvalidData);
    EXPECT_TRUE(s.graph->hasInvalidNodes());

    engine::GameObject* target = s.world.Create("Target");
    node->target = target;
    node->ValidateProperties();
    EXPECT_FALSE(node->hasInvalidData);
    // Guarded is the only node added to this graph, so the graph's answer turns with that node's
    // flag.
    EXPECT_FALSE(s.graph->hasInvalidNodes());

    // The node's field is not cleared by hand here. Validation must see for itself that the object
    // it refers to is gone.
    engine::Object::DestroyImmediate(target);
    node->ValidateProperties();
    EXPECT_TRUE(node->hasInvalidData);
}

// The graph's object comes before its nodes in the file, so its start step would come first in file
// order; the bookmark must still see the node two steps below it.
TEST(LogicGraph, AGraphLoadedFromASceneFileListsTheBookmarksGrandchildren) {
    logictest::LogicScene s;
    // Noodle 313 joins Reveal's output 312 to Play Lights' input 322, and noodle 324 joins output
    // 323 to input 332 of Lights On. Socket types appear both as numbers and as the name "Input",
    // so the loader must accept either. Reveal has no name field on purpose, for the look-up
    // below.
    constexpr const char* kScene = R"({"objects": [
      {"ref": 300, "name": "Main", "components": [
        {"type": "GameLogic.Sequencer", "ref": 301, "fields": {"_id": "seq-main",
          "nodes": [{"ref": 311}, {"ref": 321}, {"ref": 331}]}}],
       "children": [
        {"ref": 310, "name": "Reveal", "components": [
          {"type": "GameLogic.Bookmark", "ref": 311, "fields": {"_id": "node-reveal",
            "sequencer": {"ref": 301}, "outputs": [{"ref": 312}]}},
          {"type": "GameLogic.Socket", "ref": 312, "fields": {"socketType": 1, "parent": {"ref": 311},
            "noodles": [{"ref": 313}]}},
          {"type": "GameLogic.Noodle", "ref": 313, "fields": {"outputSocket": {"ref": 312},
            "inputSocket": {"ref": 322}}}]},
        {"ref": 320, "name": "Play Lights", "components": [
          {"type": "GameLogic.PlayBookmark", "ref": 321, "fields": {"_id": "node-play-lights",
            "name": "Play Lights", "sequencer": {"ref": 301}, "inputs": [{"ref": 322}],
            "outputs": [{"ref": 323}], "bookmark": {"ref": 311}, "wait": false}},
          {"type": "GameLogic.Socket", "ref": 322, "fields": {"socketType": "Input", "parent": {"ref": 321},
            "noodles": [{"ref": 313}]}},
          {"type": "GameLogic.Socket", "ref": 323, "fields": {"socketType": 1, "parent": {"ref": 321},
            "noodles": [{"ref": 324}]}},
          {"type": "GameLogic.Noodle", "ref": 324, "fields": {"outputSocket": {"ref": 323},
            "inputSocket": {"ref": 332}}}]},
        {"ref": 330, "name": "Lights On", "components": [
          {"type": "GameLogic.PostTitleNode", "ref": 331, "fields": {"_id": "node-lights-on",
            "name": "Lights On", "sequencer": {"ref": 301}, "inputs": [{"ref": 332}]}},
          {"type": "GameLogic.Socket", "ref": 332, "fields": {"socketType": 0, "parent": {"ref": 331},
            "noodles": [{"ref": 324}]}}]}]}]})";
    {
        // The batch lives only inside this block, so it has ended before the world is stepped and
        // the graph is examined.
        engine::ActivationBatch batch;
        ASSERT_TRUE(
            engine::SceneFiles::BuildFromText(*engine::SceneManager::SceneForNewObjects(), kScene, "Test"));
    }
    s.world.Step();
    std::vector<Sequencer*> graphs;
    // The fixture brings a graph of its own, so the loaded one is picked out by its stored id, not
    // by taking the first graph found.
    engine::FindObjectsOfType(graphs);
    Sequencer* main = nullptr;
    for (Sequencer* graph : graphs)
        if (graph->Id() == "seq-main") main = graph;
    ASSERT_NE(main, nullptr);
    auto* reveal = dynamic_cast<Bookmark*>(main->GetNode("Reveal"));
    ASSERT_NE(reveal, nullptr);  // a node without a stored name takes its object's
    std::vector<std::string> below;
    // The list holds more than direct children: Play Lights is one step below Reveal and Lights On
    // two, in walking order.
    for (const auto& node : reveal->childNodes()) below.push_back(node->name);
    EXPECT_EQ(below, (std::vector<std::string>{"Play Lights", "Lights On"}));
    // Play Lights targets Reveal, the bookmark above it. Loading and stepping must not start it.
    EXPECT_EQ(main->GetNode("Play Lights")->status, Node::Status::Idle);
}
