#pragma once
// ObjectPool<T>: a fixed number of reusable plain objects, made once by InitPool and handed out by a
// circular search of a used flag per slot, so code that rebuilds a structure every frame (navigation's
// links and edge comparisons) allocates nothing after start-up. A hand-out starts its search at the slot
// last handed out: after ResetPool slots come in order 0, 1, 2, ..., and a slot returned right after
// its hand-out is the very next one handed out again.
//
// Objects come back exactly as their last user left them. The pool owns them for its whole life, so a
// handed-out pointer stays valid as long as the pool does. Main thread only.

#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/assert.h"
#include "game/foundation/util/pooled_object.h"
#include "tavik-common/core/Console/d.h"

template <class T>
class ObjectPool {
    static_assert(std::is_base_of_v<PooledObject, T>, "pooled types derive from PooledObject");
    static_assert(std::is_default_constructible_v<T>, "pooled types need a parameterless constructor");

  public:
    /// Makes every slot's object, slot 0 first. Once per pool: a second call would replace objects
    /// that may still be handed out, so it is refused with an error line.
    void InitPool(std::int32_t poolSize) {
        if (_poolObjects != nullptr) {
            D::Error("ObjectPool",
                     "InitPool was called on a pool that is already initialised; it is left as it is.");
            return;
        }
        if (poolSize < 0) {
            D::Error("ObjectPool", "InitPool was given the size", poolSize, "so the pool stays empty.");
            poolSize = 0;
        }
        _poolSize = poolSize;
        _poolObjects = std::make_unique<T[]>(static_cast<std::size_t>(poolSize));
        _poolObjectsUsed = std::make_unique<bool[]>(static_cast<std::size_t>(poolSize));
    }

    /// Every slot free again; the objects keep their fields.
    void ResetPool() {
        for (std::int32_t i = 0; i < _poolSize; ++i) _poolObjectsUsed[i] = false;
        _poolHead = 0;
        _poolUsage = 0;
    }

    /// A free slot's object, or null when every slot is taken (or the pool is empty or uninitialised).
    T* GetObjectFromPool() {
        if (_poolUsage >= _poolSize) return nullptr;
        std::int32_t p = _poolHead;
        VARROW_ASSERT(p >= 0 && p < _poolSize, "the pool's head lies outside its slots");
        while (_poolObjectsUsed[p]) {
            p = p + 1 >= _poolSize ? 0 : p + 1;
            _poolHead = p;
        }
        ++_poolUsage;
        _poolObjectsUsed[p] = true;
        T& object = _poolObjects[p];
        object.position = p;
        return &object;
    }

    /// Frees the object's slot. An object this pool does not hold as taken (never handed out, already
    /// returned, or another pool's) is refused with an error line, so the usage count always equals the
    /// taken slots and a hand-out always finds the free slot it counts on.
    void ReturnObjectToPool(T* poolItem) {
        if (poolItem == nullptr) {
            D::Error("ObjectPool", "ReturnObjectToPool was given no object.");
            return;
        }
        const std::int32_t p = poolItem->position;
        if (p < 0 || p >= _poolSize || &_poolObjects[p] != poolItem) {
            D::Error("ObjectPool",
                     "ReturnObjectToPool was given an object this pool never handed out; it is ignored.");
            return;
        }
        if (!_poolObjectsUsed[p]) {
            D::Error("ObjectPool", "ReturnObjectToPool was given the object of slot", p,
                     "which is not handed out (returned twice?); it is ignored.");
            return;
        }
        _poolObjectsUsed[p] = false;
        --_poolUsage;
    }

    std::int32_t PoolSize() const { return _poolSize; }
    /// Slots handed out.
    std::int32_t PoolUsage() const { return _poolUsage; }
    /// Where the next search begins.
    std::int32_t PoolHead() const { return _poolHead; }

  private:
    std::int32_t _poolSize = 0;
    std::unique_ptr<T[]> _poolObjects;
    std::unique_ptr<bool[]> _poolObjectsUsed;
    std::int32_t _poolHead = 0;
    std::int32_t _poolUsage = 0;
};
