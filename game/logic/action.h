#pragma once
// Action (deprecated): a task node that calls one public method of a component by name with authored
// arguments. A method that returns a routine runs it on the node's sequencer and finishes when the
// routine ends; any other method finishes the node once it returns. The method is resolved once, and a
// method of at most four parameters is kept bound to its component, so later calls neither look it up
// by name nor allocate.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflect/method_info.h"
#include "engine/reflect/value.h"
#include "game/logic/method_routine_runner.h"
#include "game/logic/parameter_value.h"
#include "game/logic/task_node.h"

namespace engine {
class GameObject;
class Routine;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class Action : public TaskNode {
  public:
    /// Methods with more parameters are called by name every time.
    static constexpr std::size_t kMaxBoundParameters = 4;

    engine::Ref<engine::GameObject> targetObject;
    engine::Ref<engine::Component> objComponent;
    std::string methodName;
    std::vector<ParameterValue> methodParams;

    /// Resolved at run time, never stored; null until found.
    const engine::MethodInfo* targetMethod = nullptr;
    /// The argument values, taken once, when the method is first resolved.
    std::vector<engine::Value> parameterObjects;

    void OnInit() override;
    /// Missing target or name, or no such method: Error. A routine: Running until it ends. Otherwise
    /// called and finished; a failed call is an Error with a "Sequencer" line.
    void OnExecute() override;
    /// As OnExecute; a routine is stepped twice by hand and, when it has steps left, the node finishes
    /// anyway with a "Startup" error line while the routine runs on.
    void FastForwardExecute() override { OnExecute(); }
    /// "Target > Method" once resolved, else the name, else "Action (Deprecated)".
    std::string info() const override;
    std::string icon() const override { return "\xEF\x87\x89"; }  // U+F1C9

    /// Resolves the method once: the public method of that name on the component's class that the
    /// arguments fit, else the first of that name. Takes the argument values.
    virtual void SetMethodInfo();
    /// Whether a call goes through the bound form.
    bool isBound() const { return _bound.method != nullptr; }

    static void RegisterType(engine::TypeBuilder<Action>& builder);

  protected:
    /// The call with parameterObjects; null result on failure, which is logged.
    engine::InvokeResult Call();
    /// Binds targetMethod to objComponent when it takes at most four parameters; clears it otherwise.
    void Bind();

  private:
    struct BoundCall {
        const engine::MethodInfo* method = nullptr;
        engine::Ref<engine::Component> target;
        /// The component seen as the method's declaring type; valid while target is alive.
        void* self = nullptr;
    };

    void RunRoutine(const std::shared_ptr<engine::Routine>& routine);
    std::string Describe() const;

    BoundCall _bound;
    /// Runs the routines the method returns, one run per start.
    MethodRoutineRunner _routines;
};

}  // namespace GameLogic
