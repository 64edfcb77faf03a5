#pragma once
// GameStartNode: plays itself on its first per-frame step outside fast-forward, and never again. When
// it is itself fast-forwarded (a replay played it), it never plays itself later.

#include <string>

#include "game/logic/task_node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class GameStartNode : public TaskNode {
  public:
    void Update() override;
    void OnExecute() override { Finish(); }
    void FastForwardExecute() override;
    std::string info() const override { return "Game Start"; }
    std::string icon() const override { return "\xEF\x85\x92"; }  // U+F152

    bool AreConditionsMet() const { return _frameCount < 2; }
    int frameCount() const { return _frameCount; }

    static void RegisterType(engine::TypeBuilder<GameStartNode>& builder);

  private:
    int _frameCount = 0;
};

}  // namespace GameLogic
