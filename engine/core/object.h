#pragma once
// Object: the base of everything the engine owns (game objects, components, assets), and Ref<T>,
// the weak reference that reads null once its target is destroyed.
//
// Every Object takes a slot in one process-wide table when constructed. A slot carries a
// generation; a Ref remembers (pointer, slot, generation) and is alive while the slot's generation
// still matches, so a check is one load and one compare. Generations start at 1; 0 is the null Ref.
// Freed slots are reused first-in first-out, so a dead Ref can still name what it pointed at for a while.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {

struct ObjectSlot {
    Object* object = nullptr;
    std::unique_ptr<Object> owned;  ///< set when the engine owns the object (made by Create/Instantiate)
    std::uint32_t generation = 1;
    std::string retiredName;  ///< name of the last object that died in this slot
};

/// Generation per slot, kept apart from the slots so a liveness test touches one small array.
/// Made with the first object and never freed: objects still alive at process exit must stay
/// checkable. A Ref with a non-zero generation implies it exists.
extern std::vector<std::uint32_t>* g_slotGenerations;

std::uint32_t AcquireSlot(Object* object, std::uint32_t& generation);
void ReleaseSlot(std::uint32_t slot);
void AdoptObject(Object* object);  ///< hands ownership of a heap object to the table
ObjectSlot& SlotAt(std::uint32_t slot);

inline bool SlotAlive(std::uint32_t slot, std::uint32_t generation) {
    return generation != 0 && slot < g_slotGenerations->size() && (*g_slotGenerations)[slot] == generation;
}

}  // namespace detail

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    int hideFlags = 0;

    /// Unique in the process, never reused.
    std::int64_t GetInstanceID() const { return _instanceId; }
    /// True once Destroy was asked for (the object still lives to the end of the frame) or done.
    bool IsDestroyRequested() const { return _destroyRequested; }
    bool IsAlive() const { return detail::SlotAlive(_slot, _generation); }

    /// Makes a heap object owned by the engine; it is freed when destroyed.
    template <class T, class... Args>
    static T* Create(Args&&... args) {
        static_assert(std::is_base_of_v<Object, T>);
        auto* object = new T(std::forward<Args>(args)...);
        detail::AdoptObject(object);
        return object;
    }

    /// Deferred destruction: the object is destroyed at the end of the current frame.
    static void Destroy(Object* object);
    /// Destroys now. Meant for assets and for edit-time tools.
    static void DestroyImmediate(Object* object);

    std::uint32_t RefSlot() const { return _slot; }
    std::uint32_t RefGeneration() const { return _generation; }

  protected:
    /// Called once when the object is destroyed, before its memory goes. GameObject and Component
    /// override it to run their notices.
    virtual void OnObjectDestroyed() {}
    void MarkDestroyRequested() { _destroyRequested = true; }
    /// Destroy was asked for: from now on the object takes no further steps.
    virtual void OnDestroyRequested() {}

  private:
    friend class ObjectLifetime;
    std::int64_t _instanceId;
    std::uint32_t _slot;
    std::uint32_t _generation;
    bool _destroyRequested = false;
    bool _destroyed = false;
};

/// Weak reference to an engine object: reads null once the target is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object != nullptr) {
            _ptr = object;
            _slot = object->RefSlot();
            _generation = object->RefGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        if (U* raw = other.Raw()) {
            _ptr = raw;
            _slot = other.Slot();
            _generation = other.Generation();
        }
    }

    /// The target, or null once it is destroyed.
    T* Get() const { return detail::SlotAlive(_slot, _generation) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// True when this Ref named an object at all (alive or not).
    bool WasSet() const { return _generation != 0; }
    /// Name of the target, or of what it was once it is gone ("null" when never set).
    std::string Describe() const;

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    /// Same object identity, alive or dead.
    bool SameAs(const Ref& other) const { return _slot == other._slot && _generation == other._generation; }

    T* Raw() const { return _ptr; }  ///< pointer as stored; may dangle, never dereference without Get()
    std::uint32_t Slot() const { return _slot; }
    std::uint32_t Generation() const { return _generation; }

  private:
    T* _ptr = nullptr;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

// Reference equality: a dead reference equals null, and two live references are equal when they
// name one object.
template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return static_cast<const void*>(a.Get()) == static_cast<const void*>(b.Get());
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
    return a.Get() == nullptr;
}
template <class T, class U>
bool operator==(const Ref<T>& a, const U* b) {
    return static_cast<const void*>(a.Get()) == static_cast<const void*>(b);
}

std::string DescribeSlot(std::uint32_t slot, std::uint32_t generation);

template <class T>
std::string Ref<T>::Describe() const {
    return DescribeSlot(_slot, _generation);
}

/// True when a raw pointer names a live object (null-safe).
inline bool IsAlive(const Object* object) {
    return object != nullptr && object->IsAlive();
}

/// True when the object is a T. Takes a pointer: a cast of a reference's address checked against null
/// is a comparison GCC warns about (the address of a reference is never null).
template <class T>
bool IsKindOf(const Object* object) {
    return dynamic_cast<const T*>(object) != nullptr;
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return (static_cast<std::size_t>(r.Slot()) << 32) ^ r.Generation();
    }
};
