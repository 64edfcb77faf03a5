#pragma once
// UIButtonNode: waits for a press of an interface button (its own object's when none is set). It
// listens for its whole life in the scene: a press plays its bookmark (or the node itself without
// one) and finishes the node, so a graph waiting at it goes on too. A destroyed node is taken off the
// button's listeners.

#include <string>

#include "engine/core/object.h"
#include "game/logic/task_node.h"

namespace engine {
class Button;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Bookmark;

class UIButtonNode : public TaskNode {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<Bookmark> bookmark;

    /// Takes the button on the node's own object when none is set, and listens to it.
    void Start() override;
    void OnDestroy() override;
    /// Stays Running.
    void OnExecute() override {}
    void FastForwardExecute() override { OnClick(); }

    /// The button's listener: plays the bookmark, or this node without one, then finishes.
    void OnClick();

    static void RegisterType(engine::TypeBuilder<UIButtonNode>& builder);

  private:
    engine::Ref<engine::Button> _listening;
    int _listenerId = 0;
};

}  // namespace GameLogic
