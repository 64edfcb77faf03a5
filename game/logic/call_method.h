#pragma once
// CallMethod: the task node that calls one public method of a scene component, named by a
// MethodSerializer, with authored arguments. The reference is resolved (and upgraded when the method has
// since gained defaulted parameters) once, at the graph's start step; a method of at most four
// parameters is then kept bound to its component, so an execution neither looks it up by name nor
// allocates. A method returning a routine is called by name, and the node finishes when the routine
// ends; under the replay flag the node finishes within the call whatever the routine does.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/method_info.h"
#include "game/logic/method_routine_runner.h"
#include "game/logic/method_serializer.h"
#include "game/logic/task_node.h"

namespace engine {
class GameObject;
class Routine;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class CallMethod : public TaskNode {
  public:
    /// Methods with more parameters are called by name every time.
    static constexpr std::size_t kMaxDelegateParameters = 4;

    /// The method bound to its component at the start step; not stored.
    struct MethodDelegate {
        const engine::MethodInfo* method = nullptr;
        engine::Ref<engine::Component> target;
        /// The component seen as the method's declaring type; valid while target is alive.
        void* self = nullptr;
        explicit operator bool() const { return method != nullptr; }
    };

    /// Must be set for the call to run; shown in the display text.
    engine::Ref<engine::GameObject> targetObject;
    MethodSerializer methodSerializer;
    MethodDelegate methodInvokeDelegate;

    /// Resolves the reference (a "Sequencer" line when it cannot be upgraded), takes the argument
    /// values and binds a method of at most four parameters.
    void OnInit() override;
    /// No target object or no method: Error. A routine: Running until it ends. Otherwise called and
    /// finished; a failed call is an Error with a "Sequencer" line.
    void OnExecute() override;
    /// As OnExecute: a routine that still has steps after its start step and one more is reported with a
    /// "Startup" line, and the node finishes while the routine runs on.
    void FastForwardExecute() override { OnExecute(); }
    /// "Target > Method" when both are there, else the name, else "Call Method".
    std::string info() const override;
    std::string icon() const override { return "\xEF\x87\x89"; }  // U+F1C9

    /// The serializer's resolution; false when the component's class has no method that fits.
    bool ValidateAndFixMethodInfo();
    /// Binds the resolved method to the serializer's component when it takes at most four parameters;
    /// clears the binding otherwise.
    void CreateDelegate();
    /// Calls made by name since the start (routines and methods of five or more parameters).
    int lookUpCount() const { return _lookUps; }

    static void RegisterType(engine::TypeBuilder<CallMethod>& builder);

  private:
    engine::InvokeResult Invoke(const engine::MethodInfo& method);
    void RunRoutine(const std::shared_ptr<engine::Routine>& routine);

    MethodRoutineRunner _routines;
    int _lookUps = 0;
    /// The start step already reported that the reference cannot be upgraded.
    bool _reportedUnresolved = false;
};

}  // namespace GameLogic
