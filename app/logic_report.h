#pragma once
// LogicReport: what the scene's logic graphs did, a line per node event, for the host's console. After
// each frame it reads the status and start time of every task node of every graph and reports the
// nodes begun and the nodes finished (with how they ended) in that frame, in each graph's node order.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace GameLogic {
class TaskNode;
}  // namespace GameLogic

namespace app {

class LogicReport {
  public:
    using Sink = std::function<void(const std::string& line)>;

    explicit LogicReport(Sink sink) : _sink(std::move(sink)) {}

    /// Call after every frame.
    void AfterFrame();
    /// A new scene is active: its graphs are gathered at the next frame's report.
    void SceneChanged() {
        _gathered = false;
        _nodes.clear();
    }

  private:
    struct Seen {
        engine::Ref<GameLogic::TaskNode> node;
        int status = 0;
        float startedTime = 0.0f;
    };

    void Gather();

    Sink _sink;
    bool _gathered = false;
    std::vector<Seen> _nodes;
};

}  // namespace app
