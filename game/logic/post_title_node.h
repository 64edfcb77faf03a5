#pragma once
// PostTitleNode: a marker entry of the graph, played by the title card.

#include <string>

#include "game/logic/task_node.h"

namespace GameLogic {

/// Played by the title card when it ends; its children are the logic that runs after the title.
class PostTitleNode : public TaskNode {
  public:
    void OnExecute() override { Finish(); }
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return "Post Title"; }
    std::string icon() const override { return "\xEF\x80\x8C"; }  // U+F00C
};
}  // namespace GameLogic
