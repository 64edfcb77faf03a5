#pragma once
// StaticAction: a deprecated method-call node that calls a registered public static method, with no
// instance, with its authored arguments. The method is stored as a SerializableMethodInfo, kept in step
// with targetMethod through the serialisation notices, so a node read back from a scene calls the same
// method; as the type registry is the only place it is looked up again, data can name nothing else.

#include <string>

#include "engine/reflect/serialization_callback_receiver.h"
#include "game/foundation/util/serializable_method_info.h"
#include "game/logic/action.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class StaticAction : public Action, public engine::ISerializationCallbackReceiver {
  public:
    /// The stored form of targetMethod.
    SerializableMethodInfo serializableMethodInfo;

    /// Nothing at the start step: the method and its arguments are taken at the first execution.
    void OnInit() override {}
    /// Takes the argument values once (from methodParams, also for a node read back from a scene);
    /// there is no target to find a method on by name.
    void SetMethodInfo() override;
    /// Calls targetMethod with no instance, then finishes. No method, one that is not public and
    /// static, or a failed call: Error with a "Sequencer" line.
    void OnExecute() override;
    void FastForwardExecute() override { OnExecute(); }
    /// "Class::Method" once resolved, else "StaticAction".
    std::string info() const override;
    std::string icon() const override { return "\xEF\x85\xB8"; }  // U+F178

    /// Rebuilds serializableMethodInfo from targetMethod (kept as it is when there is none).
    void OnBeforeSerialize() override;
    /// targetMethod = the method serializableMethodInfo found again; the arguments are taken afresh.
    void OnAfterDeserialize() override;

    static void RegisterType(engine::TypeBuilder<StaticAction>& builder);

  private:
    bool _argumentsTaken = false;
};

}  // namespace GameLogic
