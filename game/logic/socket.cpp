/*
 * Works out which sockets and nodes lie at the other ends of a socket's noodles. The list builders
 * drop noodles that are gone or have no far socket, and the node list is a snapshot that stays as
 * it is until SetConnectedNodes runs again.
 */
#include "game/logic/socket.h"

#include "engine/reflect/type_builder.h"
#include "game/logic/node.h"
#include "game/logic/noodle.h"

namespace GameLogic {

Socket::Socket() {
    _connectedNodes.reserve(100);
}

Noodle* Socket::firstNoodle() const {
    return noodles.empty() ? nullptr : noodles.front().Get();
}

// Compares identities and not socketType, so it works from either end; a noodle that does not name
// this socket gives null.
Socket* Socket::FarEnd(const Noodle& noodle) const {
    Socket* far = nullptr;
    if (noodle.inputSocket.Get() == this) far = noodle.outputSocket.Get();
    if (noodle.outputSocket.Get() == this) far = noodle.inputSocket.Get();
    return far;
}

Socket* Socket::getFirstOtherSocketConnected() const {
    const Noodle* noodle = firstNoodle();
    if (noodle == nullptr) return nullptr;
    return socketType == SocketType::Input ? noodle->outputSocket.Get() : noodle->inputSocket.Get();
}

std::vector<Socket*> Socket::GetOtherConnectedSockets() const {
    std::vector<Socket*> out;
    out.reserve(noodles.size());
    for (const engine::Ref<Noodle>& ref : noodles) {
        const Noodle* noodle = ref.Get();
        if (noodle == nullptr) continue;
        if (Socket* far = FarEnd(*noodle)) out.push_back(far);
    }
    return out;
}

void Socket::SetConnectedNodes() {
    std::vector<engine::Ref<Node>> nodes;
    nodes.reserve(noodles.size() > 20 ? noodles.size() : 20);
    for (const engine::Ref<Noodle>& ref : noodles) {
        const Noodle* noodle = ref.Get();
        if (noodle == nullptr) continue;
        const Socket* far = FarEnd(*noodle);
        if (far == nullptr) continue;
        // A far socket without a parent still adds an empty reference, so readers must check each
        // entry. Two noodles to the same node add it twice.
        nodes.push_back(far->parent);
    }
    _connectedNodes = std::move(nodes);
}

void Socket::RegisterType(engine::TypeBuilder<Socket>& builder) {
    builder.Field("socketType", &Socket::socketType)
        .Field("parent", &Socket::parent)
        .Field("noodles", &Socket::noodles)
        .Method("SetConnectedNodes", &Socket::SetConnectedNodes);
}

}  // namespace GameLogic
