/*
 * Moves behaviours through Awake, OnEnable, Start, the per-frame callbacks, OnDisable and
 * OnDestroy. Activate puts a behaviour into sorted lists and queues its Start; RunStarts empties
 * that queue, and the update walks skip whatever has not started. Deactivate and the destroy
 * notices take it out again. Flags on the behaviour record which notices it has had, and they
 * change before the matching callback runs, so a callback that re-enters this code sees the new
 * state.
 */
#include "engine/core/behaviour_lifecycle.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// One entry of a callback list, sorted by (execution order, creation order).
struct Entry {
    int order;
    // The instance id, which makes keys unique: (0, 5) sorts before (0, 9), and both before (10,
    // 1).
    std::int64_t seq;
    Ref<Behaviour> ref;
    bool operator<(const Entry& o) const { return order != o.order ? order < o.order : seq < o.seq; }
};

// A sorted list walked through a scratch copy, so callbacks may add, remove or destroy freely;
// entries that died or were disabled meanwhile are skipped.
class CallbackList {
  public:
    // Inserts in place, so walks need no sort: adding (0, 5) to (0, 3), (0, 9), (10, 1) puts it at
    // index 1.
    void Add(Behaviour* b) {
        Entry e{b->executionOrder(), b->GetInstanceID(), Ref<Behaviour>(b)};
        _entries.insert(std::upper_bound(_entries.begin(), _entries.end(), e), e);
    }
    // Finds the entry by a key rebuilt from the current execution order, so that order must not
    // change while the behaviour is listed. The seq test keeps a neighbour from being erased when
    // the behaviour is absent.
    void Remove(Behaviour* b) {
        Entry key{b->executionOrder(), b->GetInstanceID(), {}};
        auto it = std::lower_bound(_entries.begin(), _entries.end(), key);
        if (it != _entries.end() && it->seq == key.seq) _entries.erase(it);
    }
    // Tests each entry just before its call, because an earlier callback in the same walk may have
    // changed it. Behaviours added during the walk are not in the copy and wait for the next one.
    template <class F>
    void Run(F&& f) {
        _scratch.assign(_entries.begin(), _entries.end());
        for (const Entry& e : _scratch) {
            Behaviour* b = e.ref.Get();
            if (b != nullptr && !b->IsDestroyRequested() && b->hasStarted() && b->isActiveAndEnabled()) f(b);
        }
        _scratch.clear();
    }
    // Does not ask for hasStarted, so a behaviour still waiting for its Start is called too.
    template <class F>
    void RunAll(F&& f) {
        _scratch.assign(_entries.begin(), _entries.end());
        for (const Entry& e : _scratch)
            if (Behaviour* b = e.ref.Get(); b != nullptr && !b->IsDestroyRequested()) f(b);
        _scratch.clear();
    }
    std::size_t size() const { return _entries.size(); }
    void Clear() {
        _entries.clear();
        _scratch.clear();
    }

  private:
    std::vector<Entry> _entries;
    std::vector<Entry> _scratch;
};

struct State {
    CallbackList enabled;  // every behaviour between OnEnable and OnDisable
    CallbackList update;
    CallbackList lateUpdate;
    CallbackList fixedUpdate;
    std::vector<Ref<Behaviour>> pendingStart;
    // The batch RunStarts is working through, kept apart from pendingStart so that a Start
    // callback can queue more.
    std::vector<Ref<Behaviour>> starting;
};

State& S() {
    static State s;
    return s;
}

void AddToLists(Behaviour* b) {
    auto& s = S();
    s.enabled.Add(b);
    if (HasCallback(b->callbacks(), Callback::Update)) s.update.Add(b);
    if (HasCallback(b->callbacks(), Callback::LateUpdate)) s.lateUpdate.Add(b);
    if (HasCallback(b->callbacks(), Callback::FixedUpdate)) s.fixedUpdate.Add(b);
}

// Reads the callback mask again, so it must be the same as when AddToLists ran, or an entry stays
// behind in a list.
void RemoveFromLists(Behaviour* b) {
    auto& s = S();
    s.enabled.Remove(b);
    if (HasCallback(b->callbacks(), Callback::Update)) s.update.Remove(b);
    if (HasCallback(b->callbacks(), Callback::LateUpdate)) s.lateUpdate.Remove(b);
    if (HasCallback(b->callbacks(), Callback::FixedUpdate)) s.fixedUpdate.Remove(b);
}

}  // namespace

void BehaviourLifecycle::LogEscaped(Behaviour* behaviour, const char* callback, const char* what) {
    std::string message = std::string("Exception in ") + callback + " of '" +
                          (behaviour != nullptr ? behaviour->name : std::string("?")) + "': " + what;
    Log::Error(message, behaviour);
}

void BehaviourLifecycle::Activate(Behaviour* b) {
    if (!engine::IsAlive(b) || b->IsDestroyRequested()) return;
    GameObject* go = b->gameObject();
    if (go == nullptr || !go->activeInHierarchy()) return;
    if (!b->_awoken) {
        // Set before the call, so an Activate reached from inside Awake does not run it a second
        // time.
        b->_awoken = true;
        const Ref<Behaviour> alive(b);  // Awake may destroy its own object, even at once
        Call(b, "Awake", [b] { b->Awake(); });
        if (!alive || b->IsDestroyRequested()) return;
    }
    // The active state is read again because Awake may have deactivated the object.
    if (b->_enabled && !b->_enableNotified && go->activeInHierarchy()) {
        // The flag and the lists are set before OnEnable runs, so a handler that disables its own
        // behaviour reaches a Deactivate that undoes them.
        b->_enableNotified = true;
        AddToLists(b);
        // A behaviour switched off and on before its first Start is already queued and must not be
        // queued twice.
        if (!b->_started && !b->_startPending) {
            b->_startPending = true;
            S().pendingStart.emplace_back(b);
        }
        Call(b, "OnEnable", [b] { b->OnEnable(); });
    }
}

// Does nothing without an earlier OnEnable, which keeps the two notices paired.
void BehaviourLifecycle::Deactivate(Behaviour* b) {
    if (!engine::IsAlive(b) || !b->_enableNotified) return;
    b->_enableNotified = false;
    RemoveFromLists(b);
    Call(b, "OnDisable", [b] { b->OnDisable(); });
}

void BehaviourLifecycle::NotifyDisableOnly(Behaviour* b) {
    Deactivate(b);
}

void BehaviourLifecycle::NotifyDestroyOnly(Behaviour* b) {
    if (!engine::IsAlive(b) || b->_destroyNotified) return;
    b->_destroyNotified = true;
    if (b->_enableNotified) {  // an OnDisable handler re-enabled it: take it out quietly
        b->_enableNotified = false;
        RemoveFromLists(b);
    }
    // A behaviour that never had Awake gets no OnDestroy.
    if (b->_awoken) Call(b, "OnDestroy", [b] { b->OnDestroy(); });
}

void BehaviourLifecycle::NotifyDestroy(Behaviour* b) {
    // OnDisable may destroy the behaviour, so the pointer is used again only while this reference
    // holds.
    const Ref<Behaviour> alive(b);
    NotifyDisableOnly(b);
    if (alive) NotifyDestroyOnly(b);
}

void BehaviourLifecycle::RunStarts() {
    auto& s = S();
    // Behaviours enabled by a Start callback land in the other vector and wait for the next
    // RunStarts.
    s.starting.swap(s.pendingStart);
    std::stable_sort(s.starting.begin(), s.starting.end(),
                     [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
                         Behaviour* pa = a.Get();
                         Behaviour* pb = b.Get();
                         // Dead references go last and compare equal to each other, which gives
                         // the sort a consistent order.
                         if (pa == nullptr || pb == nullptr) return pa != nullptr && pb == nullptr;
                         if (pa->executionOrder() != pb->executionOrder())
                             return pa->executionOrder() < pb->executionOrder();
                         return pa->GetInstanceID() < pb->GetInstanceID();
                     });
    for (auto& ref : s.starting) {
        Behaviour* b = ref.Get();
        if (b == nullptr) continue;
        // Cleared before the checks, so a behaviour skipped here because it is disabled is queued
        // again when next enabled.
        b->_startPending = false;
        if (b->_started || b->IsDestroyRequested() || !b->isActiveAndEnabled()) continue;
        b->_started = true;
        Call(b, "Start", [b] { b->Start(); });
    }
    s.starting.clear();
}

void BehaviourLifecycle::RunUpdates() {
    S().update.Run([](Behaviour* b) { Call(b, "Update", [b] { b->Update(); }); });
}
void BehaviourLifecycle::RunLateUpdates() {
    S().lateUpdate.Run([](Behaviour* b) { Call(b, "LateUpdate", [b] { b->LateUpdate(); }); });
}
void BehaviourLifecycle::RunFixedUpdates() {
    S().fixedUpdate.Run([](Behaviour* b) { Call(b, "FixedUpdate", [b] { b->FixedUpdate(); }); });
}
void BehaviourLifecycle::SendApplicationFocus(bool focus) {
    S().enabled.RunAll([focus](Behaviour* b) {
        Call(b, "OnApplicationFocus", [b, focus] { b->OnApplicationFocus(focus); });
    });
}
void BehaviourLifecycle::SendApplicationPause(bool paused) {
    S().enabled.RunAll([paused](Behaviour* b) {
        Call(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); });
    });
}
void BehaviourLifecycle::SendApplicationQuit() {
    S().enabled.RunAll([](Behaviour* b) { Call(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); }); });
}

std::size_t BehaviourLifecycle::EnabledCount() {
    return S().enabled.size();
}

// Empties the lists without sending notices or touching the flags kept on the behaviours.
void BehaviourLifecycle::Reset() {
    auto& s = S();
    s.enabled.Clear();
    s.update.Clear();
    s.lateUpdate.Clear();
    s.fixedUpdate.Clear();
    s.pendingStart.clear();
    s.starting.clear();
}

}  // namespace engine
