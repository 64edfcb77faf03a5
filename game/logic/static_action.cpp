/*
 * Calls a static method through reflection and turns the outcome into the node's status. Argument
 * values are read once, then the method and its object arguments are checked; a failed check logs
 * a line and returns before Finish. Loading restores the method from its stored form and makes the
 * next execution read the arguments again.
 */
#include "game/logic/static_action.h"

#include <string>

#include "engine/reflect/method_info.h"
#include "engine/reflect/type_builder.h"
#include "engine/reflect/type_info.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void StaticAction::SetMethodInfo() {
    // Once the values are taken, changes to methodParams have no effect until OnAfterDeserialize
    // clears the flag.
    if (_argumentsTaken) return;
    _argumentsTaken = true;
    parameterObjects.clear();
    parameterObjects.reserve(methodParams.size());
    for (const ParameterValue& parameter : methodParams) parameterObjects.push_back(parameter.GetValue());
}

void StaticAction::OnExecute() {
    SetMethodInfo();
    if (targetMethod == nullptr) {
        D::Error("Sequencer", info(), ": no static method to call", this);
        status = Status::Error;
        return;
    }
    if (!targetMethod->IsStatic() || !targetMethod->IsPublic()) {
        D::Error("Sequencer", info(), ": not a public static method", this);
        status = Status::Error;
        return;
    }
    for (std::size_t i = 0; i < parameterObjects.size(); ++i) {
        const auto* object = parameterObjects[i].TryGet<engine::Ref<engine::Object>>();
        // WasSet tells a reference that was never assigned, which is passed on, from one whose
        // object has since gone, which ends in Error. The message counts from one, so index 1 is
        // reported as argument 2.
        if (object != nullptr && object->WasSet() && object->Get() == nullptr) {
            D::Error("Sequencer", info(), ": argument", static_cast<int>(i + 1), "names a destroyed object",
                     this);
            status = Status::Error;
            return;
        }
    }
    const engine::InvokeResult result = targetMethod->InvokeOn(nullptr, parameterObjects);
    if (!result.ok) {
        D::Error("Sequencer", info(), ":", result.error, this);
        status = Status::Error;
        return;
    }
    Finish();
}

std::string StaticAction::info() const {
    if (targetMethod != nullptr) {
        const engine::TypeInfo* type = targetMethod->DeclaringType();
        return (type != nullptr ? type->Name() : std::string()) + "::" + targetMethod->Name();
    }
    return "StaticAction";
}

void StaticAction::OnBeforeSerialize() {
    // Without this return, saving a node whose method was not found would replace its stored form
    // with one built from null.
    if (targetMethod == nullptr) return;
    serializableMethodInfo = SerializableMethodInfo(targetMethod);
    serializableMethodInfo.OnBeforeSerialize();
}

void StaticAction::OnAfterDeserialize() {
    targetMethod = serializableMethodInfo.methodInfo;
    _argumentsTaken = false;
}

void StaticAction::RegisterType(engine::TypeBuilder<StaticAction>& builder) {
    builder.Field("serializableMethodInfo", &StaticAction::serializableMethodInfo);
}

}  // namespace GameLogic
