#pragma once
// UIEvent: what a control raises (a click, a new value). It calls two kinds of listener, in this order:
// the scene-bound ones (persistentCalls, stored with the scene: a target object and a method named
// through the type registry, with no argument, a fixed argument, or the event's own argument) and the
// ones code added. Listeners added during an invoke wait for the next one; listeners removed during an
// invoke are not called after their removal.
//
// A scene-bound method that returns a routine is started on its target (when the target is a
// behaviour), so a button can run a timed sequence. A bound call that cannot be made (target gone,
// method unknown or not taking the argument) logs an error line naming the control and is skipped.

#include <deque>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/value.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Numbers as data stores them.
enum class PersistentListenerMode {
    EventDefined = 0,  ///< passes the event's own argument
    Void = 1,
    Object = 2,
    Int = 3,
    Float = 4,
    String = 5,
    Bool = 6,
};

/// One scene-bound listener: a method of the target called by name with at most one argument.
struct PersistentCall {
    Ref<Object> target;
    std::string methodName;
    PersistentListenerMode mode = PersistentListenerMode::Void;
    Ref<Object> objectArgument;
    int intArgument = 0;
    float floatArgument = 0.0f;
    std::string stringArgument;
    bool boolArgument = false;

    static void RegisterType(TypeBuilder<PersistentCall>& builder);
};

class UIEventBase {
  public:
    std::vector<PersistentCall> persistentCalls;

    int persistentCallCount() const { return static_cast<int>(persistentCalls.size()); }
    /// Who raises the event, for error lines ("Button 'Play'").
    void SetOwnerDescription(std::string description) { _owner = std::move(description); }

  protected:
    void InvokePersistent(std::span<const Value> eventArguments) const;

  private:
    std::string _owner = "UI event";
};

template <class... Args>
class UIEvent : public UIEventBase {
  public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        const int id = _nextId++;
        _listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        for (Entry& e : _listeners)
            if (e.id == id) e.id = 0;  // left in place while an invoke may be walking the list
        if (_invoking == 0) Compact();
    }
    /// Removes the listeners code added (not the scene-bound ones).
    void RemoveAllListeners() {
        for (Entry& e : _listeners) e.id = 0;
        if (_invoking == 0) Compact();
    }
    /// Listeners code added.
    int listenerCount() const {
        int n = 0;
        for (const Entry& e : _listeners) n += e.id != 0 ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        if (!persistentCalls.empty()) {
            const Value values[sizeof...(Args) + 1] = {Value(args)..., Value()};
            InvokePersistent(std::span<const Value>(values, sizeof...(Args)));
        }
        ++_invoking;
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_listeners[i].id == 0) continue;
            const Listener& listener = _listeners[i].listener;
            listener(args...);
        }
        if (--_invoking == 0) Compact();
    }

  private:
    struct Entry {
        int id;
        Listener listener;
    };
    void Compact() {
        std::erase_if(_listeners, [](const Entry& e) { return e.id == 0; });
    }

    // A deque: a listener added during an invoke does not move the one being called.
    std::deque<Entry> _listeners;
    int _nextId = 1;
    int _invoking = 0;
};

}  // namespace engine
