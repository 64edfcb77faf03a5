#pragma once
// Node: the base of every logic-graph node. A node has input and output sockets; noodles join the
// output socket of one node to the input socket of the next. Only the first socket of each side is
// used at run time. Every node belongs to one Sequencer (its graph) and carries a stable `_id`, by
// which the resume recording names it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/reflect/enum_names.h"
#include "game/foundation/services/static_id_behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Socket;
class Sequencer;

class Node : public StaticIDBehaviour {
  public:
    /// Stored as a number. Stop: finished without starting the nodes after it; Error: failed, and
    /// counts as finished.
    enum class Status : std::int32_t { Idle = 0, Running = 1, Stop = 2, Finish = 3, Error = 4 };

    // `name` is the engine object's own name, registered as the designer field "name".
    engine::Vector2 position{};
    bool isActive = true;
    std::vector<engine::Ref<Socket>> inputs;
    std::vector<engine::Ref<Socket>> outputs;
    engine::Ref<Sequencer> sequencer;
    /// Never stored: a loaded node is Idle.
    Status status = Status::Idle;
    bool hasInvalidData = false;

    /// Calls OnInit.
    virtual void CreateSockets() { OnInit(); }
    /// Run by the graph's sequencer at its start step; node kinds collect what they need here.
    virtual void OnInit() {}
    /// The display text: the name, else the class name.
    virtual std::string info() const;
    /// A one-character glyph of the authoring tool's icon font; empty here.
    virtual std::string icon() const { return {}; }

    Socket* firstInputSocket() const;
    Socket* firstOutputSocket() const;
    /// The nodes at the far ends of the first output socket's noodles; null when that socket has no
    /// noodle (or the node has no output socket). Reads the list the socket built at its start step.
    const std::vector<engine::Ref<Node>>* GetChildNodes() const;

    /// hasInvalidData = some field marked for validation holds nothing (or a destroyed object).
    void ValidateProperties();
    /// The node's registered fields as JSON.
    std::string SaveToString() const;

    static void RegisterType(engine::TypeBuilder<Node>& builder);
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::Node::Status> {
    static constexpr engine::EnumName values[] = {
        {"Idle", 0}, {"Running", 1}, {"Stop", 2}, {"Finish", 3}, {"Error", 4}};
};
