/*
 * Queues objects for destruction and destroys them, either at the flush or at once; both ways end
 * in DestroyNow.
 */
#include "engine/core/object_lifetime.h"

#include <memory>

#include "engine/core/object.h"

namespace engine {
namespace {
std::vector<Ref<Object>>& Pending() {
    static std::vector<Ref<Object>> pending;
    return pending;
}
std::vector<Ref<Object>>& Flushing() {
    static std::vector<Ref<Object>> flushing;
    return flushing;
}
}  // namespace

void ObjectLifetime::ScheduleDestroy(Object* object) {
    // Queued as a weak Ref, so an object queued twice or destroyed before the flush reads null
    // there and is skipped.
    Pending().emplace_back(object);
}

void ObjectLifetime::DestroyNow(Object* object) {
    if (!engine::IsAlive(object) || object->_destroyed) return;
    object->_destroyRequested = true;
    object->OnObjectDestroyed();
    if (!object->IsAlive() || object->_destroyed) return;  // the notices destroyed it already
    // Set before the delete so that ~Object does not release the slot a second time.
    object->_destroyed = true;
    auto& slot = detail::SlotAt(object->_slot);
    std::unique_ptr<Object> owned = std::move(slot.owned);
    // Reads the object's name for retiredName, so it must come before the delete. An object the
    // engine does not own only loses its Refs.
    detail::ReleaseSlot(object->_slot);
    owned.reset();
}

void ObjectLifetime::FlushDeferred() {
    auto& pending = Pending();
    auto& flushing = Flushing();
    while (!pending.empty()) {
        // Requests made by the notices go into the other list, so the one being walked never
        // grows.
        flushing.swap(pending);
        for (auto& ref : flushing) {
            if (Object* o = ref.Get()) DestroyNow(o);
        }
        flushing.clear();
    }
}

std::size_t ObjectLifetime::PendingCount() {
    return Pending().size();
}

void ObjectLifetime::ClearPending() {
    Pending().clear();
}

}  // namespace engine
