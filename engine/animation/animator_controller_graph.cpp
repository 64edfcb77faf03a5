// Compiling an AnimatorController's designer fields into the flat graph animators run, with the checks
// that keep a faulty controller loadable: each problem is one error line and leaves out only its part.

#include <cmath>
#include <utility>

#include "engine/animation/animator_controller.h"
#include "engine/animation/state_hash.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/log.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/type_registry.h"

namespace engine::detail {

// The result is an index into parameters, the form in which conditions and speed parameters refer
// to them, or -1 when no parameter has the hash.
int AnimatorGraph::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// Searches only the layer's own slice of states, but the result is an index into the whole graph.
// With firstState 3 and stateCount 2 it looks at 3 and 4 and returns one of those, not 0 or 1. A
// layer out of range gives -1, the same as a missing state.
int AnimatorGraph::FindState(int layer, int hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const GraphLayer& l = layers[static_cast<std::size_t>(layer)];
    for (int i = l.firstState; i < l.firstState + l.stateCount; ++i)
        if (states[static_cast<std::size_t>(i)].hash == hash) return i;
    return -1;
}

namespace {

using Json = nlohmann::ordered_json;
using ParamType = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

const char* ToString(ParamType type) {
    switch (type) {
        case ParamType::Float:
            return "Float";
        case ParamType::Int:
            return "Int";
        case ParamType::Bool:
            return "Bool";
        case ParamType::Trigger:
            return "Trigger";
    }
    return "unknown";
}

// ConditionsHold relies on this check: for Equals and NotEqual it reads the int value without
// looking at the type again. A trigger can only be tested for being set, and a float has no
// equality test.
bool ModeFits(Mode mode, ParamType type) {
    switch (type) {
        case ParamType::Bool:
            return mode == Mode::If || mode == Mode::IfNot;
        case ParamType::Trigger:
            return mode == Mode::If;
        case ParamType::Float:
            return mode == Mode::Greater || mode == Mode::Less;
        case ParamType::Int:
            return mode == Mode::Greater || mode == Mode::Less || mode == Mode::Equals ||
                   mode == Mode::NotEqual;
    }
    return false;
}

// Good for one compilation, since Run moves the graph out. It keeps a reference to the controller,
// which must outlive it.
class Compiler {
  public:
    explicit Compiler(const AnimatorController& controller)
        : _controller(controller), _where("AnimatorController '" + controller.name + "': ") {}

    AnimatorGraph Run() {
        // The order matters. Layers look up speed parameters, so parameters come first.
        // Transitions wait until every layer's states are in place, so a state may lead to one
        // declared after it.
        for (const AnimatorControllerParameter& p : _controller.parameters) AddParameter(p);
        for (const AnimatorControllerLayer& layer : _controller.layers) AddLayer(layer);
        // AddLayer appends one graph layer for each source layer, even one left without states, so
        // the same index fits both lists.
        for (std::size_t i = 0; i < _controller.layers.size(); ++i) AddTransitions(static_cast<int>(i));
        return std::move(_graph);
    }

  private:
    void Error(const std::string& message) { Log::Error(_where + message, &_controller); }

    /// False (with an error line) when a different name of this controller already has the hash.
    bool ClaimName(const std::string& name, const std::string& what) {
        const int hash = StateHash::Compute(name);
        // Parameters and the states of all layers share one list of names. The same name may be
        // claimed repeatedly, for instance by states in two layers, because only a different name
        // with an equal hash is refused.
        for (const auto& [h, other] : _names) {
            if (h != hash || other == name) continue;
            Error(what + " '" + name + "' has the same hash as '" + other + "'; rename one, '" + name +
                  "' is left out");
            return false;
        }
        _names.emplace_back(hash, name);
        StateHash::Of(name);
        return true;
    }

    void AddParameter(const AnimatorControllerParameter& p) {
        if (p.name.empty()) return Error("a parameter without a name is left out");
        for (const GraphParameter& existing : _graph.parameters)
            if (existing.name == p.name)
                return Error("parameter '" + p.name + "' is declared twice; the first is kept");
        if (!ClaimName(p.name, "parameter")) return;
        // The bool default is taken for Bool parameters only, so a trigger starts unset even if
        // its defaultBool is true.
        _graph.parameters.push_back({p.name, StateHash::Compute(p.name), p.type, p.defaultFloat, p.defaultInt,
                                     p.type == ParamType::Bool && p.defaultBool});
    }

    void AddLayer(const AnimatorControllerLayer& layer) {
        const int index = static_cast<int>(_graph.layers.size());
        GraphLayer g;
        g.name = layer.name;
        // Layers are compiled one after another, so a layer's states lie side by side and a first
        // index with a count describes them.
        g.firstState = static_cast<int>(_graph.states.size());
        const std::string layerWhere = "layer '" + layer.name + "': ";
        // The reference holds through the loop because _compiledStates gets no further element
        // until the next layer.
        std::vector<int>& compiled = _compiledStates.emplace_back();
        for (const AnimatorState& s : layer.states) {
            // The placeholder goes in before any check can skip the state, which keeps this list
            // parallel to layer.states. In the first layer, the states "A", "" and "B" give 0, -1,
            // 1.
            compiled.push_back(-1);
            if (s.name.empty()) {
                Error(layerWhere + "a state without a name is left out");
                continue;
            }
            // g is not in the graph yet, so it is passed in directly. Its stateCount covers the
            // states accepted so far, which makes this a search for an earlier state of the same
            // layer.
            if (_graph.FindStateByName(g, s.name, _graph.states) >= 0) {
                Error(layerWhere + "state '" + s.name + "' is declared twice; the first is kept");
                continue;
            }
            if (!ClaimName(s.name, "state")) continue;
            GraphState state;
            state.name = s.name;
            state.hash = StateHash::Compute(s.name);
            state.layer = index;
            state.clip = s.clip;
            state.speed = s.speed;
            if (!s.speedParameter.empty()) state.speedParameter = SpeedParameter(s, layerWhere);
            state.firstBehaviour = static_cast<int>(_graph.behaviours.size());
            for (const StateBehaviourEntry& b : s.behaviours)
                AddBehaviour(b, layerWhere + "state '" + s.name + "': ");
            // The count is the growth of the shared array, so behaviours that were left out are
            // not counted.
            state.behaviourCount = static_cast<int>(_graph.behaviours.size()) - state.firstBehaviour;
            // The state is pushed on the next line, so the current size is the index it will get.
            compiled.back() = static_cast<int>(_graph.states.size());
            _graph.states.push_back(std::move(state));
            ++g.stateCount;
        }
        // Only a layer that kept at least one state gets a default. The first kept state is set
        // beforehand, and a named default replaces it only if it was compiled too.
        if (g.stateCount > 0) {
            g.defaultState = g.firstState;
            if (!layer.defaultState.empty()) {
                const int found = _graph.FindStateByName(g, layer.defaultState, _graph.states);
                if (found >= 0)
                    g.defaultState = found;
                else
                    Error(layerWhere + "default state '" + layer.defaultState + "' does not exist; '" +
                          _graph.states[static_cast<std::size_t>(g.firstState)].name + "' is used");
            }
        }
        _graph.layers.push_back(std::move(g));
    }

    // Returns the parameter's index, or -1, which StateRate takes as a multiplier of 1.
    int SpeedParameter(const AnimatorState& s, const std::string& layerWhere) {
        const int p = _graph.FindParameter(StateHash::Compute(s.speedParameter));
        if (p < 0 || _graph.parameters[static_cast<std::size_t>(p)].type != ParamType::Float) {
            Error(layerWhere + "state '" + s.name + "': speed parameter '" + s.speedParameter +
                  "' is not a float parameter; the speed is not multiplied");
            return -1;
        }
        return p;
    }

    // An unusable type leaves out the whole behaviour, while an unknown field or bad JSON loses
    // only that field. If a field is listed twice, the later usable value replaces the earlier
    // one.
    void AddBehaviour(const StateBehaviourEntry& entry, const std::string& stateWhere) {
        const TypeInfo* type = TypeRegistry::Find(entry.type);
        if (type == nullptr)
            return Error(stateWhere + "behaviour type '" + entry.type +
                         "' is not registered; that behaviour is left out");
        const TypeInfo* base = TypeRegistry::FindFor<StateMachineBehaviour>();
        if (base == nullptr || !base->IsAssignableFrom(*type) || !type->CanCreate())
            return Error(stateWhere + "'" + entry.type +
                         "' is not a state behaviour that can be made; left out");
        GraphBehaviour b;
        b.typeName = entry.type;
        // A default-made Json is null, so this keeps the value an object even when the behaviour
        // has no fields.
        b.fields = Json::object();
        for (const StateBehaviourField& f : entry.fields) {
            const FieldInfo* field = type->FindField(f.name);
            if (field == nullptr) {
                Error(stateWhere + "behaviour '" + entry.type + "' has no field '" + f.name + "'; ignored");
                continue;
            }
            // Text for a string field is taken as it stands, without JSON quotes. The text 12
            // becomes the string "12" here, but the number 12 for other kinds of field.
            if (field->type->kind == FieldKind::String) {
                b.fields[f.name] = f.value;
                continue;
            }
            // With the last argument false, bad input yields a discarded value instead of an
            // exception.
            Json value = Json::parse(f.value, nullptr, false);
            if (value.is_discarded()) {
                Error(stateWhere + "behaviour '" + entry.type + "' field '" + f.name + "': '" + f.value +
                      "' is not JSON; ignored");
                continue;
            }
            b.fields[f.name] = std::move(value);
        }
        // This only reports. The behaviour is kept with all its collected fields, whatever the
        // trial finds.
        TryFields(*type, b.fields, stateWhere + "behaviour '" + entry.type + "': ");
        _graph.behaviours.push_back(std::move(b));
    }

    // Reads the fields into a throw-away instance, so values of the wrong type are reported at load and
    // not again at every binding.
    void TryFields(const TypeInfo& type, const Json& fields, const std::string& context) {
        Object* probe = type.NewObject();
        if (probe == nullptr) return;
        JsonReadOptions options;
        options.context = _where + context;
        options.logContext = &_controller;
        // The context already begins with _where, so lines go straight to Log::Error and not
        // through Error, which would add it again. Every line counts as an error, whatever its
        // level.
        options.report = [this](LogLevel, const std::string& line) { Log::Error(line, &_controller); };
        options.notifyAfterLoad = false;
        ReadFields(type.FromObject(probe), type, fields, options);
        Object::DestroyImmediate(probe);
    }

    void AddTransitions(int layerIndex) {
        // Both this reference and the one to each state stay valid, because this pass adds to
        // transitions and conditions but never to layers or states.
        GraphLayer& layer = _graph.layers[static_cast<std::size_t>(layerIndex)];
        const AnimatorControllerLayer& source = _controller.layers[static_cast<std::size_t>(layerIndex)];
        const std::string layerWhere = "layer '" + source.name + "': ";
        for (std::size_t i = 0; i < source.states.size(); ++i) {
            const AnimatorState& s = source.states[i];
            const int index = _compiledStates[static_cast<std::size_t>(layerIndex)][i];
            if (index < 0) continue;  // left out above
            GraphState& state = _graph.states[static_cast<std::size_t>(index)];
            // A state's transitions are stored together in declared order. That order is their
            // priority, as TryTransitions fires the first one that passes.
            state.firstTransition = static_cast<int>(_graph.transitions.size());
            for (const AnimatorStateTransition& t : s.transitions)
                AddTransition(layer, t, layerWhere + "state '" + s.name + "': ", false);
            state.transitionCount = static_cast<int>(_graph.transitions.size()) - state.firstTransition;
        }
        layer.firstAnyTransition = static_cast<int>(_graph.transitions.size());
        for (const AnimatorStateTransition& t : source.anyStateTransitions)
            AddTransition(layer, t, layerWhere + "any state: ", true);
        layer.anyTransitionCount = static_cast<int>(_graph.transitions.size()) - layer.firstAnyTransition;
    }

    // Adds the transition whole or not at all. One bad condition rejects all of it, since dropping
    // just that condition would let the transition fire more easily.
    void AddTransition(const GraphLayer& layer, const AnimatorStateTransition& t, const std::string& from,
                       bool anyState) {
        const std::string where = from + "transition to '" + t.to + "' ";
        GraphTransition g;
        // The search covers this layer only, so a transition cannot lead into another layer.
        g.target = _graph.FindStateByName(layer, t.to, _graph.states);
        if (g.target < 0) return Error(where + "leads to a missing state; left out");
        // With nothing to wait for, such a transition would pass at the first check in
        // TryTransitions.
        if (t.conditions.empty() && !t.exitTime)
            return Error(where + "has neither conditions nor an exit time; left out");
        // Conditions are gathered here first, so a transition rejected at its third condition
        // leaves no trace of the first two in the shared array.
        std::vector<GraphCondition> conditions;
        for (const AnimatorCondition& c : t.conditions) {
            const int p = _graph.FindParameter(StateHash::Compute(c.parameter));
            if (p < 0) return Error(where + "tests the missing parameter '" + c.parameter + "'; left out");
            const ParamType type = _graph.parameters[static_cast<std::size_t>(p)].type;
            if (!ModeFits(c.mode, type))
                return Error(where + "tests " + ToString(type) + " parameter '" + c.parameter +
                             "' in a way it cannot answer; left out");
            conditions.push_back({p, c.mode, c.threshold});
        }
        // The flag is kept for any-state transitions alone. A state's own transition back to
        // itself needs no flag, because TryTransitions does not test it there.
        g.canTransitionToSelf = anyState && t.canTransitionToSelf;
        g.hasExitTime = t.exitTime.has_value();
        g.exitTime = t.exitTime.value_or(0.0f);
        // Negative, infinite and NaN durations become 0, which Fire treats as an immediate switch
        // without a blend.
        g.duration = std::isfinite(t.duration) && t.duration > 0.0f ? t.duration : 0.0f;
        g.firstCondition = static_cast<int>(_graph.conditions.size());
        g.conditionCount = static_cast<int>(conditions.size());
        _graph.conditions.insert(_graph.conditions.end(), conditions.begin(), conditions.end());
        _graph.transitions.push_back(g);
    }

    const AnimatorController& _controller;
    std::string _where;
    AnimatorGraph _graph;
    // Each claimed name with its hash, for parameters and states alike. ClaimName compares against
    // it so that a hash stands for one name within the controller.
    std::vector<std::pair<int, std::string>> _names;
    /// Per layer, per declared state: its index in the graph, or -1 when it was left out.
    std::vector<std::vector<int>> _compiledStates;
};

}  // namespace

// Compares names, not hashes, within the layer's slice. The layer need not be in a graph yet,
// which AddLayer depends on while it is still filling one.
int AnimatorGraph::FindStateByName(const GraphLayer& layer, const std::string& name,
                                   const std::vector<GraphState>& all) {
    for (int i = layer.firstState; i < layer.firstState + layer.stateCount; ++i)
        if (all[static_cast<std::size_t>(i)].name == name) return i;
    return -1;
}

AnimatorGraph CompileGraph(const AnimatorController& controller) {
    return Compiler(controller).Run();
}

}  // namespace engine::detail
