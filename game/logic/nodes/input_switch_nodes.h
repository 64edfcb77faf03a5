#pragma once
// The four input switches of the level graphs, each turning one kind of input on or off through its
// scene service and finishing at once, in play and in replay alike: tap navigation (NavInputNode),
// world touch (TouchInputNode), interface touch (UIInputNode) and the pointer cursor
// (ToggleCursorNode). A scene without the service gets a "Sequencer" line and Error.

#include <string>

#include "game/logic/task_node.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

/// The shared shape: `enable`, one start form for play and replay.
class InputSwitchNode : public TaskNode {
  public:
    bool enable = false;

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }

    static void RegisterType(engine::TypeBuilder<InputSwitchNode>& builder);

  protected:
    /// Switches the input; false when the scene lacks the service (named in `missing`).
    virtual bool Apply(const char*& missing) = 0;
    /// `label` "ON"/"OFF" (or the given pair) in double quotes.
    std::string Quoted(const char* label, const char* on = "ON", const char* off = "OFF") const;
};

class NavInputNode : public InputSwitchNode {
  public:
    std::string info() const override { return Quoted("Nav Input"); }

  protected:
    bool Apply(const char*& missing) override;
};

class TouchInputNode : public InputSwitchNode {
  public:
    std::string info() const override { return Quoted("Game Touch"); }
    std::string icon() const override { return "\xEF\x89\x9A"; }  // U+F25A

  protected:
    bool Apply(const char*& missing) override;
};

class UIInputNode : public InputSwitchNode {
  public:
    std::string info() const override { return Quoted("UI Touch"); }
    std::string icon() const override { return "\xEF\x89\x9A"; }  // U+F25A

  protected:
    bool Apply(const char*& missing) override;
};

class ToggleCursorNode : public InputSwitchNode {
  public:
    std::string info() const override { return Quoted("Cursor", "Show", "Hide"); }

  protected:
    bool Apply(const char*& missing) override;
};

}  // namespace GameLogic
