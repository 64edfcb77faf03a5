#pragma once
// KeyInputNode: waits for a key. It listens for its whole life in the scene, not only while the graph
// waits at it: a press finishes it (starting it first when the graph has not reached it), and the
// sequencer begins its children on its next pass. With waitInRunningState it reacts only while
// Running.

#include <string>

#include "engine/input/key_code.h"
#include "game/logic/task_node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class KeyInputNode : public TaskNode {
  public:
    engine::KeyCode keyCode = engine::KeyCode::None;
    bool waitInRunningState = false;

    /// Stays Running.
    void OnExecute() override {}
    /// Played on the sequencer (when not running already), then finished.
    void FastForwardExecute() override;
    /// Every frame: a press of keyCode runs the fast-forward form.
    void Update() override;
    /// Key "Space"; Key "" for none.
    std::string info() const override;
    std::string icon() const override { return "\xEF\x84\x9C"; }  // U+F11C

    static void RegisterType(engine::TypeBuilder<KeyInputNode>& builder);
};

}  // namespace GameLogic
