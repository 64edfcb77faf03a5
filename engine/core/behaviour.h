#pragma once
// Behaviour: a component with an enabled flag and the engine's callbacks. Game components derive
// from it and override the callbacks they need.
//
// Overrides of the per-frame callbacks (Update, LateUpdate, FixedUpdate) must be public: the engine
// works out from the static type which ones a type defines, and visits only those.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/component.h"

namespace engine {

class Routine;
class RoutineHandle;

enum class Callback : std::uint32_t {
    None = 0,
    Update = 1u << 0,
    LateUpdate = 1u << 1,
    FixedUpdate = 1u << 2,
    All = 0xffffffffu,
};
constexpr Callback operator|(Callback a, Callback b) {
    return static_cast<Callback>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasCallback(Callback mask, Callback c) {
    return (static_cast<std::uint32_t>(mask) & static_cast<std::uint32_t>(c)) != 0;
}

class Behaviour : public Component {
  public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    /// Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle callbacks. Set-up (Awake) runs inside AddComponent or at scene load, or when the object
    // first becomes active; OnEnable follows it; Start runs once before the first step.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    /// Called once the designer fields were read from a scene or asset, before any set-up.
    virtual void OnAfterLoad() {}

    /// Runs the routine's first step inside the call; the scheduler continues it.
    std::shared_ptr<RoutineHandle> StartCoroutine(Routine routine);
    void StopCoroutine(const std::shared_ptr<RoutineHandle>& handle);
    void StopAllCoroutines();

    bool hasAwoken() const { return _awoken; }
    bool hasStarted() const { return _started; }
    Callback callbacks() const { return _callbacks; }
    void SetCallbacks(Callback mask) { _callbacks = mask; }

  private:
    friend class BehaviourLifecycle;
    friend class GameObject;
    Callback _callbacks = Callback::All;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableNotified = false;  ///< OnEnable delivered and no OnDisable since
    bool _destroyNotified = false;
    bool _startPending = false;
};

/// Which per-frame callbacks T overrides (its overrides must be public).
template <class T>
constexpr Callback CallbackMaskOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return Callback::None;
    } else {
        Callback mask = Callback::None;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>)
            mask = mask | Callback::Update;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            mask = mask | Callback::LateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            mask = mask | Callback::FixedUpdate;
        return mask;
    }
}

}  // namespace engine
