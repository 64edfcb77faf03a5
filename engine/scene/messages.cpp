/*
 * Finds one active object by name and invokes a method, looked up by name and arguments in the
 * type registry, on its components one after another. The result is true if at least one call
 * succeeded.
 */
#include "engine/scene/messages.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/reflect/type_registry.h"

namespace engine {

bool SendNamedMessage(std::string_view objectName, std::string_view method,
                      const std::optional<std::string>& argument) {
    GameObject* target = GameObject::Find(objectName);
    if (target == nullptr) {
        Log::Error("Message '" + std::string(method) + "': no active object named '" +
                   std::string(objectName) + "'");
        return false;
    }
    std::vector<Value> args;
    if (argument) args.emplace_back(*argument);
    // The list is taken before the first call because an invoked method may add or destroy
    // components. A destroyed one then gives null and is skipped; one added meanwhile is not
    // called.
    std::vector<Ref<Component>> components(target->components().begin(), target->components().end());
    int received = 0;
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (c == nullptr) continue;
        const TypeInfo* type = TypeRegistry::TypeOf(*c);
        if (type == nullptr || type->FindMethodForArguments(method, args) == nullptr) continue;
        InvokeResult result = type->Invoke(method, c, args);
        if (!result.ok) {
            Log::Error(
                "Message '" + std::string(method) + "' to '" + target->name + "' failed: " + result.error, c);
            continue;
        }
        // Failed calls are not counted, so when all of them fail the no-receiver line follows
        // their own error lines.
        ++received;
    }
    if (received == 0)
        Log::Error("Message '" + std::string(method) + "' has no receiver on '" + target->name + "'", target);
    return received > 0;
}

}  // namespace engine
