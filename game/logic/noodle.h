#pragma once
// Noodle: one connection of a logic graph, from the output socket of a node to the input socket of the
// next. Both sockets list it.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Node;
class Socket;

class Noodle : public engine::Behaviour {
  public:
    engine::Ref<Socket> inputSocket;
    engine::Ref<Socket> outputSocket;
    bool selected = false;

    /// The node of the upstream socket; null without it.
    Node* outputNode() const;
    /// The node of the downstream socket; null without it.
    Node* inputNode() const;
    bool isConnected() const { return inputSocket && outputSocket; }
    /// The upstream node when both ends are present.
    Node* GetConnectedNode() const { return isConnected() ? outputNode() : nullptr; }

    static void RegisterType(engine::TypeBuilder<Noodle>& builder);
};

}  // namespace GameLogic
