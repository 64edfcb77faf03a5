#pragma once
// Sequencer: one logic graph of the scene. It owns the list of the graph's nodes in authoring order and,
// at its start step, lets every node collect what it needs (a bookmark lists what lies below it). Its
// start step must follow every socket's, which the execution-order table sees to.

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "game/foundation/services/static_id_behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Node;
class Bookmark;

class Sequencer : public StaticIDBehaviour {
  public:
    engine::Vector2 position{-4000.0f, -4000.0f};
    float zoomScale = 1.0f;
    std::vector<engine::Ref<Node>> nodes;
    bool editerFollowSockets = true;
    bool hideComponents = true;

    engine::Vector2 center() const { return {-2000.0f, -2000.0f}; }

    void Start() override { InitNodes(); }
    /// OnInit on every node, in list order.
    void InitNodes();
    /// InitNodes on every sequencer of the loaded scenes.
    static void FixMergedSequencers();

    /// The first node whose name equals `name` exactly; null when none.
    Node* GetNode(std::string_view name) const;
    /// The nearest bookmark above the node (the node itself only when nothing is connected above it).
    static Bookmark* GetFirstBookmarkForNode(Node* node);
    /// The farthest bookmark above the node.
    static Bookmark* GetTopMostBookmarkForNode(Node* node);
    bool hasInvalidNodes() const;

    static void RegisterType(engine::TypeBuilder<Sequencer>& builder);
};

}  // namespace GameLogic
