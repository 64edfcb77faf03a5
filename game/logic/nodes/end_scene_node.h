#pragma once
// EndSceneNode: ends the level 0.9 seconds of game time after its start, through the scene's flow
// service, and finishes at once. Its replay form does nothing at all: a replayed end never ends the
// level again, and the node stays Running. LoadSceneNode is the older name of the same node.

#include <string>

#include "engine/core/routine.h"
#include "game/logic/task_node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class EndSceneNode : public TaskNode {
  public:
    static constexpr float kEndDelay = 0.9f;

    /// Without a flow service in the scene: a "Sequencer" line and Error.
    void OnExecute() override;
    void FastForwardExecute() override {}
    std::string info() const override { return "End Scene"; }
    std::string icon() const override { return "\xEF\x8A\x92"; }  // U+F292

  private:
    static engine::Routine EndAfterDelay();
};

class LoadSceneNode : public EndSceneNode {
  public:
    std::string info() const override { return "DEPRECATED__Load Next Scene"; }
};

}  // namespace GameLogic
