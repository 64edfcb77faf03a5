/*
 * Resolves the two ends of a connection to nodes through each socket's parent, giving null when
 * the socket or its parent is absent, and registers the socket references and the selected flag as
 * fields.
 */
#include "game/logic/noodle.h"

#include "engine/reflect/type_builder.h"
#include "game/logic/node.h"
#include "game/logic/socket.h"

namespace GameLogic {

Node* Noodle::outputNode() const {
    const Socket* socket = outputSocket.Get();
    return socket != nullptr ? socket->parent.Get() : nullptr;
}

Node* Noodle::inputNode() const {
    const Socket* socket = inputSocket.Get();
    return socket != nullptr ? socket->parent.Get() : nullptr;
}

void Noodle::RegisterType(engine::TypeBuilder<Noodle>& builder) {
    builder.Field("inputSocket", &Noodle::inputSocket)
        .Field("outputSocket", &Noodle::outputSocket)
        .Field("selected", &Noodle::selected);
}

}  // namespace GameLogic
