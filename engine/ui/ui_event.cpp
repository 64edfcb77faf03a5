/*
 * Turns the listeners stored as data into reflected method calls. For each binding,
 * InvokePersistent resolves the target and its type, builds an argument list from the binding's
 * mode, finds a method that accepts it and invokes it. A failure at one of these steps logs a line
 * and moves on to the next binding, so one bad binding does not silence those after it.
 * UIEvent::Invoke runs this before the listeners added by code.
 */
#include "engine/ui/ui_event.h"

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"

namespace engine {

// The span views an array on the caller's stack in UIEvent::Invoke, so it is good only for the
// length of this call.
void UIEventBase::InvokePersistent(std::span<const Value> eventArguments) const {
    for (const PersistentCall& call : persistentCalls) {
        if (call.methodName.empty()) continue;  // an unfinished binding in the scene: nothing to call
        Object* target = call.target.Get();
        const std::string what = _owner + ": bound call " + call.methodName;
        if (target == nullptr) {
            Log::Error(what + " has no target (" + call.target.Describe() + "); it is skipped");
            continue;
        }
        const TypeInfo* type = TypeRegistry::TypeOf(*target);
        if (type == nullptr) {
            Log::Error(what + ": the target '" + target->name + "' is of an unregistered type", target);
            continue;
        }
        // Declared outside the switch because arguments may point at it until the invoke below has
        // returned.
        Value fixed;
        std::span<const Value> arguments;
        switch (call.mode) {
            case PersistentListenerMode::EventDefined:
                arguments = eventArguments;
                break;
            // The span stays empty, so the event's own argument is dropped and a method taking
            // nothing is looked up.
            case PersistentListenerMode::Void:
                break;
            case PersistentListenerMode::Object:
                fixed = Value(call.objectArgument);
                arguments = std::span<const Value>(&fixed, 1);
                break;
            case PersistentListenerMode::Int:
                fixed = Value(static_cast<std::int32_t>(call.intArgument));
                arguments = std::span<const Value>(&fixed, 1);
                break;
            case PersistentListenerMode::Float:
                fixed = Value(call.floatArgument);
                arguments = std::span<const Value>(&fixed, 1);
                break;
            case PersistentListenerMode::String:
                fixed = Value(call.stringArgument);
                arguments = std::span<const Value>(&fixed, 1);
                break;
            case PersistentListenerMode::Bool:
                fixed = Value(call.boolArgument);
                arguments = std::span<const Value>(&fixed, 1);
                break;
        }
        // Only EventDefined can get here, on an event with several arguments: the other modes pass
        // none or one. The error text below also relies on this, as it names the kind of
        // arguments[0] alone.
        if (arguments.size() > 1) {
            Log::Error(what + ": a bound call takes at most one argument", target);
            continue;
        }
        // The lookup takes the arguments as well as the name, so a binding whose mode does not
        // suit the method ends in the error below rather than in a call.
        const MethodInfo* method = type->FindMethodForArguments(call.methodName, arguments);
        if (method == nullptr) {
            Log::Error(what + ": " + type->FullName() + " has no method of that name taking " +
                           (arguments.empty() ? std::string("no argument")
                                              : std::string("a ") + ToString(arguments[0].Kind())),
                       target);
            continue;
        }
        InvokeResult result = method->Invoke(target, arguments);
        if (!result) {
            Log::Error(what + " failed: " + result.error, target);
            continue;
        }
        // A result that holds no routine is ignored. A routine has to be handed to a behaviour,
        // since calling the method does not by itself run it to its end.
        if (std::shared_ptr<Routine> routine = result.value.AsRoutine()) {
            if (auto* host = dynamic_cast<Behaviour*>(target))
                host->StartCoroutine(std::move(*routine));
            else
                Log::Error(what + " returned a routine but its target is not a behaviour to run it", target);
        }
    }
}

void PersistentCall::RegisterType(TypeBuilder<PersistentCall>& builder) {
    builder.Field("target", &PersistentCall::target)
        .Field("methodName", &PersistentCall::methodName)
        .Field("mode", &PersistentCall::mode)
        .Field("objectArgument", &PersistentCall::objectArgument)
        .Field("intArgument", &PersistentCall::intArgument)
        .Field("floatArgument", &PersistentCall::floatArgument)
        .Field("stringArgument", &PersistentCall::stringArgument)
        .Field("boolArgument", &PersistentCall::boolArgument);
}

}  // namespace engine
