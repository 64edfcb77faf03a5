#pragma once
// Animator: runs a controller's state machine on one object. Parameters (bool, float, int, trigger)
// are read and written by name or by StateHash; Play jumps a layer to a state at its next update; the
// update (once per frame in the animators phase, on scaled time) advances the states, fires
// transitions and calls the states' behaviours. It never moves a transform. The update order, the
// parameter rules and what binding does are written down in engine/animation/NOTES.md.
//
// Assigning a controller, also the one already held, rebinds: parameters to their defaults, every
// layer in its default state at time 0, state behaviour instances made anew.
//
// A write log (parameter writes, trigger sets and resets, plays, controller assignments) can be
// switched on for tests; it is off by default and Engine::Reset turns it off and empties it.

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_state_info.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/type_builder.h"

namespace engine {

class Animator;
class StateMachineBehaviour;

enum class AnimatorWriteKind { Bool, Float, Int, Trigger, ResetTrigger, Play, Controller };

struct AnimatorWrite {
    Ref<Animator> animator;
    AnimatorWriteKind kind = AnimatorWriteKind::Bool;
    /// Parameter, state or controller name.
    std::string name;
    /// The value written (bools and triggers as 0 or 1), or a play's normalised time.
    float value = 0.0f;
    /// A play's layer as asked (-1 for the first layer with the state); -1 otherwise.
    int layer = -1;
};

class Animator : public Behaviour {
  public:
    /// Play's default time: another state starts at 0, the current one keeps its time.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    /// Multiplies every state's speed.
    float speed = 1.0f;

    RuntimeAnimatorController* runtimeAnimatorController() const { return _controller.Get(); }
    /// Assigns and rebinds, also when it is the controller already held. Null unbinds.
    void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);
    /// Binds the held controller anew.
    void Rebind();

    // Parameters. An unknown name or hash, or a parameter of another kind, is one warning line and
    // changes nothing; ResetTrigger on a bool does nothing at all.
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    /// Stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    int parameterCount() const;

    // States.
    /// Goes to the state at the layer's next update (the last Play of a frame wins); layer -1 takes
    /// the first layer that has the state. An unknown state is a warning line.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    bool HasState(int layer, int stateNameHash) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The destination of the layer's blend; all zero when it is not in transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    /// -1 when no layer has the name.
    int GetLayerIndex(std::string_view name) const;

    /// One update with this frame time (the animators phase calls it with the scaled frame time).
    void Advance(float deltaTime);

    static int StringToHash(std::string_view name);
    static std::string HashToString(int hash);

    static void SetWriteLogEnabled(bool enabled);
    static bool writeLogEnabled();
    static const std::vector<AnimatorWrite>& WriteLog();
    static void ClearWriteLog();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnAfterLoad() override;

    static void RegisterType(TypeBuilder<Animator>& type);

  private:
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct BoundState {
        Ref<AnimationClip> clip;  ///< after overrides
        float clipLength = 1.0f;  ///< seconds at speed 1; one second without a clip
        bool loop = false;
    };
    struct LayerRun {
        int current = -1;
        float time = 0.0f;  ///< normalised
        int next = -1;      ///< blend destination
        float nextTime = 0.0f;
        float blendElapsed = 0.0f;
        float blendDuration = 0.0f;
        bool enterPending = true;  ///< the default state's enter callbacks wait for the first update
        bool playPending = false;
        int playState = -1;
        float playTime = 0.0f;
    };
    enum class StateCallback { Enter, Update, Exit, Move };

    void Bind();
    /// The bound graph, rebinding first when the controller or its graph changed since; null when
    /// there is nothing to run.
    const detail::AnimatorGraph* Live() const;
    /// The bound graph as it stands, or null when it is gone or out of date.
    const detail::AnimatorGraph* Bound() const;
    std::string Describe() const;

    /// The parameter's index when it is of the kind (a bool access also takes a trigger); -1 after a
    /// warning line otherwise.
    int Parameter(int hash, std::string_view name, const char* call,
                  AnimatorControllerParameterType kind) const;
    void Record(AnimatorWriteKind kind, const std::string& name, float value, int layer = -1);
    void WriteBool(int hash, std::string_view name, bool value);
    void WriteFloat(int hash, std::string_view name, float value);
    void WriteInteger(int hash, std::string_view name, int value);
    void WriteTrigger(int hash, std::string_view name, bool set);
    void PlayState(int hash, std::string_view name, int layer, float normalizedTime);

    bool UpdateLayer(int layer, float deltaTime);
    bool ApplyPendingPlay(int layer, bool& played);
    bool TryTransitions(int layer);
    bool Fire(int layer, int transition);
    bool ConditionsHold(const detail::GraphTransition& transition) const;
    bool Notify(int state, int layer, StateCallback callback, float normalizedTime);
    /// True once the update must stop: the animator was destroyed, disabled or rebound by a callback.
    bool Halted(int generation) const;
    AnimatorStateInfo Info(int state, float normalizedTime) const;
    float StateRate(int state) const;

    Ref<RuntimeAnimatorController> _controller;
    Ref<AnimatorController> _graphSource;
    int _graphVersion = -1;
    int _generation = 0;
    std::vector<ParameterValue> _parameters;
    std::vector<BoundState> _states;
    std::vector<Ref<StateMachineBehaviour>> _behaviours;
    std::vector<LayerRun> _layers;
};

}  // namespace engine
