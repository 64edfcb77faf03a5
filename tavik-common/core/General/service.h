#pragma once
// Service<T>: the base of the scene services. A scene service is a component of which at most one
// instance is meant to live at a time; everyone else reaches it through the static Instance() and
// tests for it with IsValid(). T is the derived class itself.
//
// Set-up (Awake) registers the component, so a service attached by code is reachable as soon as
// AddComponent returns; the one set up last wins. Destruction clears the registration only when the
// instance is this component: a duplicate that removes itself (or an older copy destroyed after a newer
// one registered) leaves the live service reachable. Derived classes that override Awake or OnDestroy
// call the base first.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/core/Console/log_filters.h"
#include "tavik-common/core/General/scene_search.h"
#include "tavik-common/core/General/type_name.h"

template <class T>
class Service : public engine::Behaviour {
  public:
    /// The live service, or an empty Ref after logging "<frame> BRASKET_COMMON: Service is null! <type>".
    /// Never creates one.
    static engine::Ref<T> Instance() {
        if (!_instance) {
            LogMissing();
            return {};
        }
        return _instance;
    }

    /// True when a live service is registered. Logs nothing.
    static bool IsValid() { return static_cast<bool>(_instance); }

    void Awake() override { _instance = engine::Ref<T>(static_cast<T*>(this)); }

    void OnDestroy() override {
        if (_instance.SameAs(engine::Ref<T>(static_cast<T*>(this)))) _instance = {};
    }

  protected:
    // Policies for derived classes that hide Instance() with their own.

    /// The live service or an empty Ref, without a log line.
    static engine::Ref<T> LiveInstance() { return _instance ? _instance : engine::Ref<T>(); }

    /// The live service; when none, the first T active in the loaded scenes, which is registered.
    /// An empty Ref when the scenes hold none. Logs nothing.
    static engine::Ref<T> LiveOrFoundInstance() {
        if (!_instance) {
            if (T* found = TavikCommon::FindFirstInLoadedScenes<T>()) _instance = engine::Ref<T>(found);
        }
        return LiveInstance();
    }

    static void SetInstance(T* instance) { _instance = engine::Ref<T>(instance); }

  private:
    // Kept off the hot path: only the error path allocates.
    [[gnu::noinline, gnu::cold]] static void LogMissing() {
        D::Error(TavikCommon::LogFilters::BrasketCommon, "Service is null!", TavikCommon::FullTypeName<T>());
    }

    inline static engine::Ref<T> _instance;
};
