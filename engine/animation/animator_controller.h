#pragma once
// AnimatorController: a data asset holding an animator's state machine: parameters with defaults and
// layers of states joined by transitions. The designer fields below are the file form (written down in
// engine/animation/NOTES.md); Rebuild() checks them and compiles the graph that animators run.
//
// Problems found by Rebuild are error lines naming the asset, and only the faulty part is left out:
// a transition to a missing state, on an unknown parameter, with a condition its parameter cannot
// answer, or with neither conditions nor an exit time; a behaviour of an unregistered type; names
// whose hashes collide.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/runtime_animator_controller.h"

namespace engine {

class AnimatorController;

/// Numbers as data stores them.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  ///< bools only; triggers always start clear
};

/// If: a bool is true or a trigger is set. IfNot: a bool is false. Greater, Less: floats and ints.
/// Equals, NotEqual: ints. Numbers as data stores them.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    /// Compared with floats as is, with ints after rounding.
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    /// Name of the destination state, in the same layer.
    std::string to;
    /// All must hold.
    std::vector<AnimatorCondition> conditions;
    /// Normalised time of the source at or after which the transition may fire; absent for none.
    std::optional<float> exitTime;
    /// Seconds of blending; 0 switches at once.
    float duration = 0.0f;
    /// Any-state transitions only: whether it may fire while its destination is current.
    bool canTransitionToSelf = false;
};

/// One designer field of a state behaviour. `value` is the field's text for a string field and JSON
/// text for any other ("0.5", "true", "{\"x\": 1, \"y\": 2}").
struct StateBehaviourField {
    std::string name;
    std::string value;
};

struct StateBehaviourEntry {
    /// Registered type name of a StateMachineBehaviour.
    std::string type;
    std::vector<StateBehaviourField> fields;
};

struct AnimatorState {
    std::string name;
    /// Null: the state counts as one second long and samples nothing.
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    /// A float parameter multiplying the speed; empty for none.
    std::string speedParameter;
    std::vector<StateBehaviourEntry> behaviours;
    /// Tried in declared order, after the layer's any-state transitions.
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    /// Empty: the first state; a name the layer lacks: the first state, with an error line.
    std::string defaultState;
    std::vector<AnimatorState> states;
    /// Tried first, in declared order, from whatever state is current.
    std::vector<AnimatorStateTransition> anyStateTransitions;
};

namespace detail {

// The compiled graph: flat arrays indexed by number, so an animator's update needs no lookups by name
// and allocates nothing. States of a layer are contiguous; so are the transitions of a state, the
// conditions of a transition and the behaviours of a state.

struct GraphParameter {
    std::string name;
    int hash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct GraphCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct GraphTransition {
    int target = -1;  ///< state index
    bool canTransitionToSelf = false;
    bool hasExitTime = false;
    float exitTime = 0.0f;
    float duration = 0.0f;
    int firstCondition = 0;
    int conditionCount = 0;
};

struct GraphBehaviour {
    std::string typeName;
    nlohmann::ordered_json fields;  ///< checked against the type at compile time
};

struct GraphState {
    std::string name;
    int hash = 0;
    int layer = 0;
    Ref<AnimationClip> clip;
    float speed = 1.0f;
    int speedParameter = -1;
    int firstTransition = 0;
    int transitionCount = 0;
    int firstBehaviour = 0;
    int behaviourCount = 0;
};

struct GraphLayer {
    std::string name;
    int defaultState = -1;  ///< -1 for a layer without states
    int firstState = 0;
    int stateCount = 0;
    int firstAnyTransition = 0;
    int anyTransitionCount = 0;
};

struct AnimatorGraph {
    std::vector<GraphParameter> parameters;
    std::vector<GraphLayer> layers;
    std::vector<GraphState> states;
    std::vector<GraphTransition> transitions;
    std::vector<GraphCondition> conditions;
    std::vector<GraphBehaviour> behaviours;

    /// Index of the parameter with that hash; -1 when none.
    int FindParameter(int hash) const;
    /// Index of the layer's state with that hash; -1 when none (or no such layer).
    int FindState(int layer, int hash) const;
    /// Index of a state of the layer by name, over `all` (the layer may still be filling); -1 when none.
    static int FindStateByName(const GraphLayer& layer, const std::string& name,
                               const std::vector<GraphState>& all);
};

/// Compiles a controller's fields, one error line per problem, each naming the asset.
AnimatorGraph CompileGraph(const AnimatorController& controller);

}  // namespace detail

class AnimatorController : public RuntimeAnimatorController {
  public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    bool isOverride() const override { return false; }
    AnimatorController* graphController() const override { return const_cast<AnimatorController*>(this); }

    /// Checks and compiles the fields now, one error line per problem. Animators bound to this
    /// controller rebind at their next update. Call it after changing the fields in code.
    void Rebuild();
    /// The compiled graph; compiled on first use when Rebuild was never called.
    const detail::AnimatorGraph& graph() const;
    /// Goes up with every Rebuild, so a bound animator can tell that its graph changed.
    int graphVersion() const { return _graphVersion; }

    void OnAfterLoad() override { Rebuild(); }

  private:
    mutable detail::AnimatorGraph _graph;
    mutable bool _compiled = false;
    mutable int _graphVersion = 0;
};

}  // namespace engine
