#pragma once
// PostTitleInFastForwardNode: a marker entry of the graph, played by the title card.

#include <string>

#include "game/logic/task_node.h"

namespace GameLogic {

/// The post-title entry the title card plays when the title is skipped in fast-forward.
class PostTitleInFastForwardNode : public TaskNode {
  public:
    void OnExecute() override { Finish(); }
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return "Post Title in Fast Forward"; }
    std::string icon() const override { return "\xEF\x80\x8C"; }  // U+F00C
};
}  // namespace GameLogic
