#pragma once
// Bookmark: a named entry point of a logic graph. Playing it finishes it at once and so begins the
// nodes on its output. At its graph's start step it lists every node reachable below it, which tells
// callers whether everything it started has finished.

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "game/logic/task_node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Bookmark : public TaskNode {
  public:
    static constexpr const char* defaultBookmarkName = "Bookmark";
    /// Beyond this many entries the per-path list stops growing (a warning says so); the order of the
    /// nodes that HasFinishedPlaying reads is kept whole apart from it.
    static constexpr std::size_t kMaxChildNodes = 4096;

    engine::Color backgroundColor{0.14f, 0.14f, 0.14f, 1.0f};

    /// Names the bookmark when its name is empty, then lists what lies below it.
    void OnInit() override;
    void OnExecute() override { Finish(); }
    void FastForwardExecute() override { OnExecute(); }
    std::string icon() const override;

    /// Walks the reachable nodes in order: Idle or Running gives false, Stop gives true, Finish and
    /// Error go on; true at the end (and for an empty list).
    bool HasFinishedPlaying() const;
    /// Every node reachable below the bookmark, depth first, once per path (a path ends where it would
    /// come back to the bookmark or to a node already on it).
    const std::vector<engine::Ref<TaskNode>>& childNodes() const { return _childNodes; }

    void PopulateChildNodes();

    static void RegisterType(engine::TypeBuilder<Bookmark>& builder);

  private:
    void RecurseChildNode(TaskNode* node, std::vector<const Node*>& path, bool& capped);
    void AddDistinct(TaskNode* node);

    std::vector<engine::Ref<TaskNode>> _childNodes;
    /// The reachable nodes in the order of their first place in _childNodes, each once: a node's status
    /// does not change during one walk, so HasFinishedPlaying gives the same answer over this list
    /// without walking every path again.
    std::vector<engine::Ref<TaskNode>> _distinctChildNodes;
};

}  // namespace GameLogic
