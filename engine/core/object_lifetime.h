#pragma once
// Destruction of engine objects: deferred requests collected during a frame and carried out at its
// end, and immediate destruction.

#include <vector>

namespace engine {

class Object;

class ObjectLifetime {
  public:
    static void ScheduleDestroy(Object* object);
    /// Runs the object's destruction notices, then kills every Ref to it and frees it when owned.
    static void DestroyNow(Object* object);
    /// Carries out every deferred destruction (the frame's last phase). Destructions asked for by
    /// OnDestroy handlers during the flush are carried out in the same flush.
    static void FlushDeferred();
    static std::size_t PendingCount();
    /// Drops the pending list without destroying (used when the whole world is torn down).
    static void ClearPending();
};

}  // namespace engine
