/*
 * Resolves a component method by name, calls it with stored arguments and turns the outcome into
 * the node's status. SetMethodInfo fills targetMethod and parameterObjects, Bind derives _bound
 * from them, and Call uses either the bound form or a lookup by name. OnInit prepares all this
 * early, and OnExecute repeats whatever is still missing, so a target that appears later can still
 * be found. Failures are logged and end in Status::Error.
 */
#include "game/logic/action.h"

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/reflect/method_info.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_registry.h"
#include "game/logic/sequencer.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void Action::OnInit() {
    SetMethodInfo();
    Bind();
}

void Action::SetMethodInfo() {
    // Once a method is found, the argument values stay as they were taken then. Until then each
    // start clears them and takes them again.
    if (targetMethod != nullptr) return;
    engine::Component* component = objComponent.Get();
    if (!targetObject || component == nullptr || methodName.empty()) return;
    parameterObjects.clear();
    parameterObjects.reserve(methodParams.size());
    for (const ParameterValue& parameter : methodParams) parameterObjects.push_back(parameter.GetValue());
    const engine::TypeInfo* type = engine::TypeRegistry::TypeOf(*component);
    if (type == nullptr) return;
    const engine::BindingFlags flags = engine::BindingFlags::Default;
    targetMethod = type->FindMethodForArguments(methodName, parameterObjects, flags);
    // The fallback looks at the name alone, so the method kept here need not fit the arguments.
    if (targetMethod == nullptr) targetMethod = type->FindMethod(methodName, flags);
}

void Action::Bind() {
    engine::Component* component = objComponent.Get();
    // With kMaxBoundParameters at 4, a method of five parameters leaves _bound empty and Call goes
    // through the type by name instead.
    if (targetMethod == nullptr || component == nullptr ||
        targetMethod->Parameters().size() > kMaxBoundParameters) {
        _bound = {};
        return;
    }
    _bound.method = targetMethod;
    _bound.target = component;
    _bound.self = targetMethod->IsStatic() || targetMethod->DeclaringType() == nullptr
                      ? nullptr
                      : targetMethod->DeclaringType()->FromObject(component);
    // An instance method needs a component that can be seen as its declaring type; without one the
    // binding is dropped, while a static method keeps its null self.
    if (!targetMethod->IsStatic() && _bound.self == nullptr) _bound = {};
}

engine::InvokeResult Action::Call() {
    // Object arguments were taken when the method was resolved: one destroyed since is not passed on.
    for (std::size_t i = 0; i < parameterObjects.size(); ++i) {
        const auto* object = parameterObjects[i].TryGet<engine::Ref<engine::Object>>();
        // WasSet separates a reference that was left empty, which is passed on as null, from one
        // whose object has since been destroyed, which stops the call.
        if (object != nullptr && object->WasSet() && object->Get() == nullptr) {
            D::Error("Sequencer", info(), ": argument", static_cast<int>(i + 1), "names a destroyed object",
                     this);
            return engine::InvokeResult::Failure("destroyed argument");
        }
    }
    engine::InvokeResult result;
    if (_bound.method != nullptr) {
        // self is a raw pointer into the component, so the tracked target must be checked before
        // it is used. Static methods have no such dependency.
        if (!_bound.method->IsStatic() && !_bound.target)
            result = engine::InvokeResult::Failure("the target component is gone");
        else
            result = _bound.method->InvokeOn(_bound.self, parameterObjects);
    } else {
        engine::Component* component = objComponent.Get();
        const engine::TypeInfo* type =
            component != nullptr ? engine::TypeRegistry::TypeOf(*component) : nullptr;
        if (type == nullptr)
            result = engine::InvokeResult::Failure("the target component is gone");
        else
            result = type->Invoke(methodName, component, parameterObjects);
    }
    if (!result.ok) D::Error("Sequencer", info(), ":", result.error, this);
    return result;
}

void Action::OnExecute() {
    _routines.NextRun();
    if (!targetObject || methodName.empty()) {
        D::Error("Sequencer", info(), ": no target object or no method name", this);
        status = Status::Error;
        return;
    }
    SetMethodInfo();
    if (targetMethod == nullptr) {
        D::Error("Sequencer", info(), ": no public method", methodName, "on the target component", this);
        status = Status::Error;
        return;
    }
    if (_bound.method != targetMethod) Bind();
    engine::InvokeResult result = Call();
    if (!result.ok) {
        status = Status::Error;
        return;
    }
    // A routine outlives this call, so this branch returns without Finish and leaves the node to
    // the runner.
    if (targetMethod->GetReturnKind() == engine::ReturnKind::Routine) {
        const std::shared_ptr<engine::Routine> routine = result.value.AsRoutine();
        if (routine == nullptr || !routine->Valid()) {
            // The node would wait for ever on nothing.
            D::Error("Sequencer", info(), ": the method returned no routine", this);
            status = Status::Error;
            return;
        }
        RunRoutine(routine);
        return;
    }
    Finish();
}

void Action::RunRoutine(const std::shared_ptr<engine::Routine>& routine) {
    const engine::Component* component = objComponent.Get();
    const engine::TypeInfo* type = component != nullptr ? engine::TypeRegistry::TypeOf(*component) : nullptr;
    // The label reads like Door:Lamp:Open, or Door::Open when the component is gone and its type
    // cannot be named.
    _routines.Run(
        *this, routine,
        targetObject->name + ":" + (type != nullptr ? type->Name() : std::string()) + ":" + methodName);
}

std::string Action::info() const {
    if (const engine::GameObject* target = targetObject.Get(); target != nullptr && targetMethod != nullptr)
        return target->name + " > " + methodName;
    if (!name.empty()) return name;
    return "Action (Deprecated)";
}

void Action::RegisterType(engine::TypeBuilder<Action>& builder) {
    builder.Field("targetObject", &Action::targetObject)
        .Field("objComponent", &Action::objComponent)
        .Field("methodName", &Action::methodName)
        .Field("methodParams", &Action::methodParams);
}

}  // namespace GameLogic
