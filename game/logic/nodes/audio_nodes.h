#pragma once
// Level-graph nodes that post sounds and finish at once: an event by name with no target (OrmelEvent),
// on an object (OrmelEventWithGameObject), through an event-link asset (OrmelEventLinkNode), and the
// reverb send bus (SetGlobalReverb). In a replay the event nodes post only when told to, then their
// fast-forward name when it is set, else the event name.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/logic/task_node.h"

class OrmelEventLink;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class OrmelEvent : public TaskNode {
  public:
    std::string eventName = "OrmelEvent";
    bool sendInFastForward = false;
    std::string fastForwardEventName;

    void OnExecute() override;
    void FastForwardExecute() override;
    std::string info() const override;

    static void RegisterType(engine::TypeBuilder<OrmelEvent>& builder);
};

class OrmelEventWithGameObject : public TaskNode {
  public:
    std::string eventName = "OrmelEvent";
    engine::Ref<engine::GameObject> targetGameObject;
    bool sendInFastForward = false;
    std::string fastForwardEventName;

    void OnExecute() override;
    void FastForwardExecute() override;
    std::string info() const override;

    static void RegisterType(engine::TypeBuilder<OrmelEventWithGameObject>& builder);
};

class OrmelEventLinkNode : public TaskNode {
  public:
    engine::Ref<OrmelEventLink> eventLink;

    /// Nothing is posted without a link.
    void OnExecute() override;
    void FastForwardExecute() override;
    std::string info() const override;

    /// With a link that is sent in fast-forward: its fastForwardEventName when set, else its eventName.
    static void FastForwardOrmelEventLink(const OrmelEventLink* link);

    static void RegisterType(engine::TypeBuilder<OrmelEventLinkNode>& builder);
};

class SetGlobalReverb : public TaskNode {
  public:
    std::string busName;

    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    std::string info() const override { return "Set Reverb: " + busName; }
    std::string icon() const override { return "\xEF\x80\xA8"; }  // U+F028

    static void RegisterType(engine::TypeBuilder<SetGlobalReverb>& builder);
};

}  // namespace GameLogic
