/*
 * Runs one reflected method call as a task node, in two phases. OnInit settles which method is
 * meant and binds it; OnExecute checks the target, calls through Invoke and turns the outcome into
 * a status. Invoke prefers the binding left by CreateDelegate and falls back to a lookup by name,
 * with the same component and arguments taken from the serializer. A method that returns a routine
 * leaves through RunRoutine instead of Finish.
 */
#include "game/logic/call_method.h"

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_info.h"
#include "engine/reflect/type_registry.h"
#include "game/logic/sequencer.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void CallMethod::OnInit() {
    // Cleared first, so a new start that fails to resolve the reference reports it again.
    _reportedUnresolved = false;
    if (!ValidateAndFixMethodInfo()) {
        D::Error("Sequencer",
                 "Couldn't automatically upgrade CallMethod related to method name: " +
                     methodSerializer.methodName,
                 sequencer.Get());
        _reportedUnresolved = true;
    }
    if (methodSerializer.targetMethod() != nullptr) methodSerializer.SetParameterObjects();
    // Binding comes last, because the validation above may settle on another method than the one
    // stored.
    CreateDelegate();
}

bool CallMethod::ValidateAndFixMethodInfo() {
    return methodSerializer.ValidateAndFixMethodInfo();
}

void CallMethod::CreateDelegate() {
    // Emptied before the tests, so an early return below leaves no binding from an earlier start
    // and Invoke goes by name.
    methodInvokeDelegate = {};
    const engine::MethodInfo* method = methodSerializer.resolvedMethod();
    engine::Component* component = methodSerializer.component.Get();
    if (method == nullptr || component == nullptr || method->Parameters().size() > kMaxDelegateParameters ||
        method->GetReturnKind() == engine::ReturnKind::Routine)
        return;
    void* self = nullptr;
    if (!method->IsStatic()) {
        if (method->DeclaringType() == nullptr) return;
        // InvokeOn takes a bare pointer, which must point at the type that declares the method.
        // For a method inherited from a base class that address can differ from the component's
        // own.
        self = method->DeclaringType()->FromObject(component);
        if (self == nullptr) return;
    }
    methodInvokeDelegate = {method, engine::Ref<engine::Component>(component), self};
}

engine::InvokeResult CallMethod::Invoke(const engine::MethodInfo& method) {
    const auto& arguments = methodSerializer.parameterObjects();
    // Argument values were taken at the start step: an object destroyed since is not passed on.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const auto* object = arguments[i].TryGet<engine::Ref<engine::Object>>();
        // WasSet with a null Get marks a reference that once named an object. A reference that was
        // never set passes through as an empty argument. The message counts from one, so index 0
        // is reported as argument 1.
        if (object != nullptr && object->WasSet() && object->Get() == nullptr)
            return engine::InvokeResult::Failure("argument " + std::to_string(i + 1) +
                                                 " names a destroyed object");
    }
    // Compared by address: if the serializer has resolved to another method since the binding was
    // made, the call goes by name below.
    if (methodInvokeDelegate.method == &method) {
        // The bound self pointer keeps nothing alive, so the target reference is tested before
        // self is used. A static method has no self and needs no such test.
        if (!method.IsStatic() && !methodInvokeDelegate.target)
            return engine::InvokeResult::Failure("the target component is gone");
        return method.InvokeOn(methodInvokeDelegate.self, arguments);
    }
    engine::Component* component = methodSerializer.component.Get();
    const engine::TypeInfo* type = component != nullptr ? engine::TypeRegistry::TypeOf(*component) : nullptr;
    if (type == nullptr) return engine::InvokeResult::Failure("the target component is gone");
    // Counted after the component check, so a call that fails for want of a component is not
    // included.
    ++_lookUps;
    return type->Invoke(methodSerializer.methodName, component, arguments);
}

void CallMethod::OnExecute() {
    _routines.NextRun();
    const engine::MethodInfo* method = methodSerializer.targetMethod();
    if (!targetObject) {
        D::Error("Sequencer", info(), ": no target object", this);
        status = Status::Error;
        return;
    }
    if (method == nullptr) {
        // A reference the start step could not upgrade was reported there, once.
        if (!_reportedUnresolved)
            D::Error("Sequencer", info(), ": no component to call", methodSerializer.methodName, "on", this);
        status = Status::Error;
        return;
    }
    engine::InvokeResult result = Invoke(*method);
    if (!result.ok) {
        D::Error("Sequencer", info(), ":", result.error, this);
        status = Status::Error;
        return;
    }
    if (method->GetReturnKind() == engine::ReturnKind::Routine) {
        const std::shared_ptr<engine::Routine> routine = result.value.AsRoutine();
        if (routine == nullptr || !routine->Valid()) {
            // Left Running, the node would hold its sequencer playing for good.
            D::Error("Sequencer", info(), ": the method returned no routine", this);
            status = Status::Error;
            return;
        }
        // No Finish here: the runner receives this node together with the routine, and ending the
        // node is left to it.
        RunRoutine(routine);
        return;
    }
    Finish();
}

void CallMethod::RunRoutine(const std::shared_ptr<engine::Routine>& routine) {
    const engine::Component* component = methodSerializer.component.Get();
    const engine::TypeInfo* type = component != nullptr ? engine::TypeRegistry::TypeOf(*component) : nullptr;
    // The label reads object:type:method, for example Door:Lift:Open. Without a component the
    // first two parts are empty but the colons stay, giving ::Open.
    _routines.Run(*this, routine,
                  (component != nullptr ? component->gameObject()->name : std::string()) + ":" +
                      (type != nullptr ? type->FullName() : std::string()) + ":" +
                      methodSerializer.methodName);
}

std::string CallMethod::info() const {
    const engine::MethodInfo* method = methodSerializer.resolvedMethod();
    if (const engine::GameObject* target = targetObject.Get(); target != nullptr && method != nullptr)
        return target->name + " > " + method->Name();
    if (!name.empty()) return name;
    return "Call Method";
}

void CallMethod::RegisterType(engine::TypeBuilder<CallMethod>& builder) {
    builder.Field("targetObject", &CallMethod::targetObject)
        .Field("methodSerializer", &CallMethod::methodSerializer);
}

}  // namespace GameLogic
