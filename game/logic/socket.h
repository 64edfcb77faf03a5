#pragma once
// Socket: a connection point of a node. Noodles join an output socket to an input socket; at its start
// step a socket lists the nodes at the far ends of its noodles, which is what walks of the graph read.

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/enum_names.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Node;
class Noodle;

class Socket : public engine::Behaviour {
  public:
    enum class SocketType : std::int32_t { Input = 0, Output = 1 };

    SocketType socketType = SocketType::Input;
    engine::Ref<Node> parent;
    /// In authoring order; on an output socket, the order in which the children run.
    std::vector<engine::Ref<Noodle>> noodles;

    Socket();

    /// Must run before any sequencer's start step (the execution-order table sees to it).
    void Start() override { SetConnectedNodes(); }

    bool isConnected() const { return !noodles.empty(); }
    int noodleCount() const { return static_cast<int>(noodles.size()); }
    Noodle* firstNoodle() const;
    bool canCreateNoodle() const { return socketType == SocketType::Output || noodles.empty(); }
    /// The socket at the far end of the first noodle; null when there is none.
    Socket* getFirstOtherSocketConnected() const;
    /// The far-end socket of every noodle, in noodle order, leaving out noodles without one.
    std::vector<Socket*> GetOtherConnectedSockets() const;
    /// The nodes at the far ends, as the start step listed them.
    const std::vector<engine::Ref<Node>>& GetConnectedNodes() const { return _connectedNodes; }
    /// Rebuilds the far-end node list from the noodles.
    void SetConnectedNodes();

    static void RegisterType(engine::TypeBuilder<Socket>& builder);

  private:
    Socket* FarEnd(const Noodle& noodle) const;

    std::vector<engine::Ref<Node>> _connectedNodes;
};

}  // namespace GameLogic

template <>
struct engine::EnumNames<GameLogic::Socket::SocketType> {
    static constexpr engine::EnumName values[] = {{"Input", 0}, {"Output", 1}};
};
