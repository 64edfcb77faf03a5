/*
 * Gives graph nodes their shared services: a display name, access to the first sockets, a check of
 * marked fields and a JSON form. The name fallback and the field check look up the reflected type
 * through typeid of the object itself, so they work on the derived class without overrides. Both
 * accept a class that isn't registered.
 */
#include "game/logic/node.h"

#include <typeinfo>

#include "engine/reflect/json_record.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "game/logic/sequencer.h"
#include "game/logic/socket.h"
#include "game/logic/validate_object.h"

namespace GameLogic {

std::string Node::info() const {
    if (!name.empty()) return name;
    const engine::TypeInfo* type = engine::TypeRegistry::FindFor(typeid(*this));
    return type != nullptr ? type->Name() : std::string("Node");
}

Socket* Node::firstInputSocket() const {
    return inputs.empty() ? nullptr : inputs.front().Get();
}

Socket* Node::firstOutputSocket() const {
    return outputs.empty() ? nullptr : outputs.front().Get();
}

// The pointer leads into the socket's own list, so callers borrow it and must not keep it beyond
// the socket.
const std::vector<engine::Ref<Node>>* Node::GetChildNodes() const {
    const Socket* output = firstOutputSocket();
    if (output == nullptr || !output->isConnected()) return nullptr;
    return &output->GetConnectedNodes();
}

void Node::ValidateProperties() {
    hasInvalidData = false;
    const engine::TypeInfo* type = engine::TypeRegistry::FindFor(typeid(*this));
    if (type == nullptr) return;
    // Field addresses are computed from the registered type's own pointer, which need not equal
    // the Node base pointer, hence the conversion.
    void* self = type->FromObject(this);
    for (const engine::FieldInfo* field : type->Fields()) {
        // Only marked fields count, and a marked field that is no Ref always passes. The first
        // empty Ref settles the result, so the walk ends there.
        if (!field->HasAttribute<ValidateObject>()) continue;
        const void* value = type->FieldAddress(*field, self);
        const engine::FieldType& fieldType = *field->type;
        // A Ref to a destroyed object reads as none.
        const bool holds = fieldType.refGet != nullptr ? fieldType.refGet(value) != nullptr : true;
        if (!holds) {
            hasInvalidData = true;
            return;
        }
    }
}

std::string Node::SaveToString() const {
    return engine::ObjectToJson(*this);
}

void Node::RegisterType(engine::TypeBuilder<Node>& builder) {
    builder.Field("name", &engine::Object::name)
        .Field("position", &Node::position)
        .Field("isActive", &Node::isActive)
        .Field("inputs", &Node::inputs)
        .Field("outputs", &Node::outputs)
        .Field("sequencer", &Node::sequencer)
        .Field("hasInvalidData", &Node::hasInvalidData)
        .Method("ValidateProperties", &Node::ValidateProperties);
}

}  // namespace GameLogic
