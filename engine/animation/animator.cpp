// Animator: binding, parameters, plays, queries and the write log. The update itself is in
// animator_update.cpp.

#include "engine/animation/animator.h"

#include <cmath>

#include "engine/animation/animation_phase.h"
#include "engine/animation/state_hash.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/reflect/json_record.h"
#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

using ParamType = AnimatorControllerParameterType;

// One log shared by every animator in the process; Record appends to it while `enabled` is true.
struct WriteLogState {
    bool enabled = false;
    std::vector<AnimatorWrite> writes;
};

WriteLogState& Writes() {
    // The reset hook is added by the static's initialiser, so it is registered once, on the log's
    // first use. The hook calls Writes() only when it runs later; calling it inside the
    // initialiser would re-enter a static still being built.
    static WriteLogState state = [] {
        Engine::AddResetHook([] {
            Writes().enabled = false;
            Writes().writes.clear();
        });
        return WriteLogState{};
    }();
    return state;
}

// The switch has no default, so a compiler can warn when a new kind is left out; a value outside
// the enumerators reaches the last return.
const char* KindName(ParamType type) {
    switch (type) {
        case ParamType::Float:
            return "a float";
        case ParamType::Int:
            return "an int";
        case ParamType::Bool:
            return "a bool";
        case ParamType::Trigger:
            return "a trigger";
    }
    return "an unknown";
}

// Text for a warning line: the caller's name, else the name known for the hash, else the number.
// Hash 42 with no known name gives "#42". The id overloads pass an empty name and rely on the
// fallbacks.
std::string Label(int hash, std::string_view name) {
    if (!name.empty()) return std::string(name);
    std::string known = StateHash::NameOf(hash);
    return known.empty() ? "#" + std::to_string(hash) : known;
}

}  // namespace

// The field is `_controller` itself, so writing it through reflection bypasses
// SetRuntimeAnimatorController; OnAfterLoad does the binding instead.
void Animator::RegisterType(TypeBuilder<Animator>& type) {
    type.Field("runtimeAnimatorController", &Animator::_controller).Field("speed", &Animator::speed);
}

// ---- Binding -----------------------------------------------------------------------------------------

std::string Animator::Describe() const {
    // Warnings must still print for an animator without an object, hence the "?".
    const GameObject* owner = gameObject();
    return "Animator on '" + (owner != nullptr ? owner->name : std::string("?")) + "'";
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
    _controller = controller;
    // Logged before binding, with an empty name for null.
    Record(AnimatorWriteKind::Controller, controller != nullptr ? controller->name : std::string(), 0.0f);
    Bind();
}

void Animator::Rebind() {
    Bind();
}

// Throws away all run data and builds it again from the controller's graph. `_parameters`,
// `_states`, `_behaviours` and `_layers` each run parallel to the graph array of the same kind, so
// a graph index works on them directly. Any change here must keep that pairing.
void Animator::Bind() {
    // Raised even when no graph is found below, so an update that remembers the old number can
    // tell that its indices are stale.
    ++_generation;
    // Deferred: a behaviour may be the one whose callback asked for this rebind.
    for (const Ref<StateMachineBehaviour>& b : _behaviours)
        if (StateMachineBehaviour* old = b.Get()) Object::Destroy(old);
    _behaviours.clear();
    _states.clear();
    _parameters.clear();
    _layers.clear();
    // Matches no compiled graph, so an early return below leaves the animator plainly unbound.
    _graphVersion = -1;

    RuntimeAnimatorController* controller = _controller.Get();
    AnimatorController* source = controller != nullptr ? controller->graphController() : nullptr;
    _graphSource = source;
    if (source == nullptr) {
        // Printed once per bind: Live returns null for a controller without a source before it
        // compares versions, so queries do not repeat it.
        if (controller != nullptr)
            Log::Warning(
                Describe() + ": controller '" + controller->name + "' has no base controller; nothing runs",
                this);
        return;
    }
    // Take the graph before its version. The first graph() call may compile and raise the version
    // from 0 to 1; storing 0 would make Bound reject the fresh binding.
    const detail::AnimatorGraph& graph = source->graph();
    _graphVersion = source->graphVersion();

    _parameters.reserve(graph.parameters.size());
    for (const detail::GraphParameter& p : graph.parameters)
        _parameters.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});

    _states.reserve(graph.states.size());
    for (const detail::GraphState& s : graph.states) {
        BoundState bound;
        // Resolved through the assigned controller, not its source, so that clip overrides apply.
        AnimationClip* clip = controller->ResolveClip(s.clip.Get());
        bound.clip = clip;
        if (clip != nullptr) {
            bound.loop = clip->loop;
            // Zero, negative and NaN lengths fail the first test and infinity the second. The
            // default of one second then stays, which keeps lengths derived from it positive and
            // finite.
            if (clip->length > 0.0f && std::isfinite(clip->length)) {
                bound.clipLength = clip->length;
            } else {
                Log::Warning(Describe() + ": clip '" + clip->name + "' of state '" + s.name +
                                 "' has no length; the state counts as one second",
                             this);
            }
        }
        _states.push_back(bound);
    }

    _behaviours.reserve(graph.behaviours.size());
    for (const detail::GraphBehaviour& b : graph.behaviours) {
        const TypeInfo* type = TypeRegistry::Find(b.typeName);
        Object* made = type != nullptr ? type->NewObject() : nullptr;
        auto* behaviour = dynamic_cast<StateMachineBehaviour*>(made);
        if (behaviour == nullptr) {
            // The registry was reset since the controller compiled; the controller's own check has spoken.
            if (made != nullptr) Object::DestroyImmediate(made);
            // The empty slot keeps later behaviours at the indices the graph's states refer to.
            _behaviours.emplace_back();
            continue;
        }
        behaviour->name = b.typeName;
        JsonReadOptions options;
        options.report = [](LogLevel, const std::string&) {};  // reported once, when the controller compiled
        ReadFields(type->FromObject(made), *type, b.fields, options);
        _behaviours.emplace_back(behaviour);
    }

    _layers.resize(graph.layers.size());
    // Fresh layers also have enter callbacks pending and no blend or play. A layer without states
    // gets -1, which the state queries answer with an empty info.
    for (std::size_t i = 0; i < graph.layers.size(); ++i) _layers[i].current = graph.layers[i].defaultState;
}

// Never rebinds, so it suits code that has just gone through Live and holds an index. A version
// mismatch gives null because the parallel arrays may no longer fit the new graph.
const detail::AnimatorGraph* Animator::Bound() const {
    const AnimatorController* source = _graphSource.Get();
    if (source == nullptr || source->graphVersion() != _graphVersion) return nullptr;
    return &source->graph();
}

// The entry point for public queries and writes. Even a const getter may rebind here, which puts
// parameters back to their defaults and layers into their default states, so don't keep references
// into the run data across a call.
const detail::AnimatorGraph* Animator::Live() const {
    const RuntimeAnimatorController* controller = _controller.Get();
    if (controller == nullptr) return nullptr;
    const AnimatorController* source = controller->graphController();
    if (source == nullptr) return nullptr;
    source->graph();  // compiles a controller built in code, which bumps its version
    // Catches another controller, an override that now leads to another source, and a Rebuild of
    // the same source.
    if (_graphSource.Get() != source || source->graphVersion() != _graphVersion)
        const_cast<Animator*>(this)->Bind();
    return Bound();
}

// ---- Parameters --------------------------------------------------------------------------------------

int Animator::Parameter(int hash, std::string_view name, const char* call, ParamType kind) const {
    // Live runs first, so a returned index fits both the graph's parameters and `_parameters`.
    // Having no graph ends in the same warning as an unknown parameter.
    const detail::AnimatorGraph* graph = Live();
    const int index = graph != nullptr ? graph->FindParameter(hash) : -1;
    if (index < 0) {
        Log::Warning(Describe() + ": " + call + ": parameter '" + Label(hash, name) + "' does not exist",
                     this);
        return -1;
    }
    const ParamType type = graph->parameters[static_cast<std::size_t>(index)].type;
    // Bools and triggers share the value's `b`, so GetBool on a trigger tells whether it is set,
    // and SetBool may set or clear it. The exception works one way only: SetTrigger on a bool
    // warns.
    if (type != kind && !(kind == ParamType::Bool && type == ParamType::Trigger)) {
        Log::Warning(Describe() + ": " + call + ": parameter '" + Label(hash, name) + "' is " +
                         KindName(type) + " parameter",
                     this);
        return -1;
    }
    return index;
}

// Checks the switch itself; the parameter and play writers test it beforehand to skip looking up
// the name.
void Animator::Record(AnimatorWriteKind kind, const std::string& name, float value, int layer) {
    auto& log = Writes();
    if (log.enabled) log.writes.push_back({Ref<Animator>(this), kind, name, value, layer});
}

void Animator::WriteBool(int hash, std::string_view name, bool value) {
    const int p = Parameter(hash, name, "SetBool", ParamType::Bool);
    if (p < 0) return;
    _parameters[static_cast<std::size_t>(p)].b = value;
    // Bound() cannot be null here: Parameter has just passed through Live and nothing since has
    // unbound it. The graph supplies the name because a call by id has none.
    if (Writes().enabled)
        Record(AnimatorWriteKind::Bool, Bound()->parameters[static_cast<std::size_t>(p)].name,
               value ? 1.0f : 0.0f);
}

void Animator::WriteFloat(int hash, std::string_view name, float value) {
    const int p = Parameter(hash, name, "SetFloat", ParamType::Float);
    if (p < 0) return;
    _parameters[static_cast<std::size_t>(p)].f = value;
    if (Writes().enabled)
        Record(AnimatorWriteKind::Float, Bound()->parameters[static_cast<std::size_t>(p)].name, value);
}

void Animator::WriteInteger(int hash, std::string_view name, int value) {
    const int p = Parameter(hash, name, "SetInteger", ParamType::Int);
    if (p < 0) return;
    _parameters[static_cast<std::size_t>(p)].i = value;
    // The log holds floats, so large ints are rounded there: 16777217 is logged as 16777216. The
    // parameter keeps the exact value.
    if (Writes().enabled)
        Record(AnimatorWriteKind::Int, Bound()->parameters[static_cast<std::size_t>(p)].name,
               static_cast<float>(value));
}

void Animator::WriteTrigger(int hash, std::string_view name, bool set) {
    if (!set) {
        // Game code resets a trigger by a name that some controllers use for a bool: that is no fault.
        const detail::AnimatorGraph* graph = Live();
        const int index = graph != nullptr ? graph->FindParameter(hash) : -1;
        // Leaves before the kind check, so there is neither a warning nor a log entry. An unknown
        // name or a float or int parameter goes on to Parameter and is warned about there.
        if (index >= 0 && graph->parameters[static_cast<std::size_t>(index)].type == ParamType::Bool) return;
    }
    const int p = Parameter(hash, name, set ? "SetTrigger" : "ResetTrigger", ParamType::Trigger);
    if (p < 0) return;
    _parameters[static_cast<std::size_t>(p)].b = set;
    if (Writes().enabled)
        Record(set ? AnimatorWriteKind::Trigger : AnimatorWriteKind::ResetTrigger,
               Bound()->parameters[static_cast<std::size_t>(p)].name, set ? 1.0f : 0.0f);
}

// The hash does the lookup in all the name overloads; the name goes along only for the warning
// text.
void Animator::SetBool(std::string_view name, bool value) {
    WriteBool(StateHash::Compute(name), name, value);
}
void Animator::SetBool(int id, bool value) {
    WriteBool(id, {}, value);
}
void Animator::SetFloat(std::string_view name, float value) {
    WriteFloat(StateHash::Compute(name), name, value);
}
void Animator::SetFloat(int id, float value) {
    WriteFloat(id, {}, value);
}
void Animator::SetInteger(std::string_view name, int value) {
    WriteInteger(StateHash::Compute(name), name, value);
}
void Animator::SetInteger(int id, int value) {
    WriteInteger(id, {}, value);
}
void Animator::SetTrigger(std::string_view name) {
    WriteTrigger(StateHash::Compute(name), name, true);
}
void Animator::SetTrigger(int id) {
    WriteTrigger(id, {}, true);
}
void Animator::ResetTrigger(std::string_view name) {
    WriteTrigger(StateHash::Compute(name), name, false);
}
void Animator::ResetTrigger(int id) {
    WriteTrigger(id, {}, false);
}

// A failed lookup warns and reads as false, so the result alone cannot tell a missing parameter
// from a clear one. The number getters do the same with 0.
bool Animator::GetBool(std::string_view name) const {
    const int p = Parameter(StateHash::Compute(name), name, "GetBool", ParamType::Bool);
    return p >= 0 && _parameters[static_cast<std::size_t>(p)].b;
}
bool Animator::GetBool(int id) const {
    const int p = Parameter(id, {}, "GetBool", ParamType::Bool);
    return p >= 0 && _parameters[static_cast<std::size_t>(p)].b;
}
float Animator::GetFloat(std::string_view name) const {
    const int p = Parameter(StateHash::Compute(name), name, "GetFloat", ParamType::Float);
    return p >= 0 ? _parameters[static_cast<std::size_t>(p)].f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const int p = Parameter(id, {}, "GetFloat", ParamType::Float);
    return p >= 0 ? _parameters[static_cast<std::size_t>(p)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const int p = Parameter(StateHash::Compute(name), name, "GetInteger", ParamType::Int);
    return p >= 0 ? _parameters[static_cast<std::size_t>(p)].i : 0;
}
int Animator::GetInteger(int id) const {
    const int p = Parameter(id, {}, "GetInteger", ParamType::Int);
    return p >= 0 ? _parameters[static_cast<std::size_t>(p)].i : 0;
}

int Animator::parameterCount() const {
    const detail::AnimatorGraph* graph = Live();
    return graph != nullptr ? static_cast<int>(graph->parameters.size()) : 0;
}

// ---- States ------------------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayState(StateHash::Compute(stateName), stateName, layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    PlayState(stateNameHash, {}, layer, normalizedTime);
}

// Only files a request on the layer: the state queries still report the old state until the next
// update, and a second request for the same layer overwrites the first.
void Animator::PlayState(int hash, std::string_view name, int layer, float normalizedTime) {
    const detail::AnimatorGraph* graph = Live();
    if (graph == nullptr) {
        Log::Warning(Describe() + ": Play('" + Label(hash, name) + "') without a controller", this);
        return;
    }
    int target = -1;
    int targetLayer = layer;
    if (layer == -1) {
        // Stops at the first layer that has the state, with `targetLayer` still on it. For a state
        // found only in layer 1, layer 0 yields -1, layer 1 yields the index and the loop ends
        // with `targetLayer` 1.
        for (int l = 0; l < static_cast<int>(graph->layers.size()) && target < 0; ++l) {
            target = graph->FindState(l, hash);
            targetLayer = l;
        }
    } else {
        // A layer that does not exist also yields -1, so the warning below covers it and `_layers`
        // is not indexed with it.
        target = graph->FindState(layer, hash);
    }
    if (target < 0) {
        Log::Warning(Describe() + ": Play: no state '" + Label(hash, name) + "' in " +
                         (layer == -1 ? std::string("any layer") : "layer " + std::to_string(layer)),
                     this);
        return;
    }
    LayerRun& run = _layers[static_cast<std::size_t>(targetLayer)];
    run.playPending = true;
    run.playState = target;
    run.playTime = normalizedTime;
    if (Writes().enabled)
        Record(AnimatorWriteKind::Play, graph->states[static_cast<std::size_t>(target)].name, normalizedTime,
               layer);
}

// Unlike Play, -1 does not search the layers here; it is no layer, so the answer is false.
bool Animator::HasState(int layer, int stateNameHash) const {
    const detail::AnimatorGraph* graph = Live();
    return graph != nullptr && graph->FindState(layer, stateNameHash) >= 0;
}

// Callers must have gone through Live and pass a valid state index, since Bound() is dereferenced
// unchecked.
AnimatorStateInfo Animator::Info(int state, float normalizedTime) const {
    const detail::AnimatorGraph& graph = *Bound();
    const detail::GraphState& s = graph.states[static_cast<std::size_t>(state)];
    const BoundState& b = _states[static_cast<std::size_t>(state)];
    AnimatorStateInfo info;
    info.shortNameHash = s.hash;
    info.normalizedTime = normalizedTime;
    info.speed = s.speed;
    // Read from the parameter's present value, so a SetFloat shows in the very next query.
    info.speedMultiplier =
        s.speedParameter >= 0 ? _parameters[static_cast<std::size_t>(s.speedParameter)].f : 1.0f;
    // Seconds the state takes at its own rate, leaving out the animator's `speed`. Backward play
    // counts by magnitude: a 3 second clip at speed -2 with multiplier 0.75 has rate 1.5 and
    // length 2. At rate 0 the clip's length stands, which avoids dividing by zero.
    const float rate = std::fabs(info.speed * info.speedMultiplier);
    info.length = rate > 0.0f ? b.clipLength / rate : b.clipLength;
    info.loop = b.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    // Needed even though the graph is only tested for null: Live brings `_layers` up to date
    // before it is read.
    const detail::AnimatorGraph* graph = Live();
    if (graph == nullptr || layer < 0 || layer >= static_cast<int>(_layers.size())) return {};
    const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    return run.current >= 0 ? Info(run.current, run.time) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    const detail::AnimatorGraph* graph = Live();
    if (graph == nullptr || layer < 0 || layer >= static_cast<int>(_layers.size())) return {};
    const LayerRun& run = _layers[static_cast<std::size_t>(layer)];
    // `next` is -1 outside a blend, which gives the empty info; IsInTransition tests the same
    // field.
    return run.next >= 0 ? Info(run.next, run.nextTime) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
    const detail::AnimatorGraph* graph = Live();
    return graph != nullptr && layer >= 0 && layer < static_cast<int>(_layers.size()) &&
           _layers[static_cast<std::size_t>(layer)].next >= 0;
}

int Animator::layerCount() const {
    const detail::AnimatorGraph* graph = Live();
    return graph != nullptr ? static_cast<int>(graph->layers.size()) : 0;
}

// Returns a copy, so the name outlives a rebuild of the graph. An empty result may mean a bad
// index or a layer without a name.
std::string Animator::GetLayerName(int layer) const {
    const detail::AnimatorGraph* graph = Live();
    if (graph == nullptr || layer < 0 || layer >= static_cast<int>(graph->layers.size())) return {};
    return graph->layers[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    const detail::AnimatorGraph* graph = Live();
    if (graph == nullptr) return -1;
    // Compares the names themselves, not hashes; with duplicate names the lowest index wins.
    for (std::size_t i = 0; i < graph->layers.size(); ++i)
        if (graph->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

// ---- Hashes and the write log ------------------------------------------------------------------------

int Animator::StringToHash(std::string_view name) {
    return StateHash::Of(name);
}
std::string Animator::HashToString(int hash) {
    return StateHash::NameOf(hash);
}

// Switching off keeps the entries already recorded; ClearWriteLog or an engine reset empties them.
void Animator::SetWriteLogEnabled(bool enabled) {
    Writes().enabled = enabled;
}
bool Animator::writeLogEnabled() {
    return Writes().enabled;
}
// A reference to the live log: further writes may reallocate it, so iterators and element
// references do not last past the next recorded write.
const std::vector<AnimatorWrite>& Animator::WriteLog() {
    return Writes().writes;
}
void Animator::ClearWriteLog() {
    Writes().writes.clear();
}

// ---- Lifecycle ---------------------------------------------------------------------------------------

void Animator::Awake() {
    AnimationPhase::Install();
    // Binds only if the binding is missing or out of date, so parameters set and plays requested
    // before Awake survive.
    Live();
}

// Loading has filled the controller field without the setter, so the binding is made here, with no
// entry in the write log.
void Animator::OnAfterLoad() {
    if (_controller.Get() != nullptr) Bind();
}

void Animator::OnEnable() {
    AnimationPhase::Add(this);
}
// Leaves parameters, layers and behaviours alone, so an animator enabled again goes on from where
// it stopped.
void Animator::OnDisable() {
    AnimationPhase::Remove(this);
}

// The behaviour instances were made by Bind for this animator alone. Destruction is deferred here
// too, as one of them may be running the callback that led to this call.
void Animator::OnDestroy() {
    for (const Ref<StateMachineBehaviour>& b : _behaviours)
        if (StateMachineBehaviour* old = b.Get()) Object::Destroy(old);
    _behaviours.clear();
}

}  // namespace engine
