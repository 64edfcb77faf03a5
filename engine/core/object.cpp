#include "engine/core/object.h"

#include <atomic>
#include <cassert>
#include <deque>

#include "engine/core/log.h"
#include "engine/core/object_lifetime.h"

namespace engine {
namespace detail {

// Slot 0 is never handed out. The table is never freed: destroying it at exit would run the
// destructors of objects nobody destroyed, after the statics they use are gone.
// Constant-initialised, so objects made by other files' static initialisers find it.
std::vector<std::uint32_t>* g_slotGenerations = nullptr;

namespace {
std::deque<ObjectSlot>& Slots() {
    static auto* slots = new std::deque<ObjectSlot>(1);
    return *slots;
}
std::deque<std::uint32_t>& FreeSlots() {
    static auto* free = new std::deque<std::uint32_t>();
    return *free;
}
// Reuse slots late so a dead Ref can still name its target for a while.
constexpr std::size_t kMinFreeBeforeReuse = 1024;
std::int64_t g_nextInstanceId = 1;
}  // namespace

std::uint32_t AcquireSlot(Object* object, std::uint32_t& generation) {
    if (g_slotGenerations == nullptr) g_slotGenerations = new std::vector<std::uint32_t>{0};
    auto& slots = Slots();
    auto& freeSlots = FreeSlots();
    std::uint32_t index;
    if (freeSlots.size() > kMinFreeBeforeReuse) {
        index = freeSlots.front();
        freeSlots.pop_front();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
        g_slotGenerations->push_back(1);
    }
    slots[index].object = object;
    generation = (*g_slotGenerations)[index];
    return index;
}

void ReleaseSlot(std::uint32_t slot) {
    auto& s = Slots()[slot];
    if (s.object != nullptr) s.retiredName = s.object->name;
    s.object = nullptr;
    std::uint32_t next = (*g_slotGenerations)[slot] + 1;
    if (next == 0) next = 1;
    (*g_slotGenerations)[slot] = next;
    FreeSlots().push_back(slot);
}

void AdoptObject(Object* object) {
    Slots()[object->RefSlot()].owned.reset(object);
}

ObjectSlot& SlotAt(std::uint32_t slot) {
    return Slots()[slot];
}

std::int64_t NextInstanceId() {
    return g_nextInstanceId++;
}

}  // namespace detail

Object::Object() : _instanceId(detail::NextInstanceId()) {
    _slot = detail::AcquireSlot(this, _generation);
}

Object::~Object() {
    if (!_destroyed) {
        // Destroyed by its owner's destructor rather than through Destroy: refs still must read null.
        _destroyed = true;
        detail::ReleaseSlot(_slot);
    }
}

void Object::Destroy(Object* object) {
    if (!engine::IsAlive(object) || object->_destroyRequested) return;
    object->_destroyRequested = true;
    object->OnDestroyRequested();
    ObjectLifetime::ScheduleDestroy(object);
}

void Object::DestroyImmediate(Object* object) {
    if (!engine::IsAlive(object)) return;
    object->_destroyRequested = true;
    ObjectLifetime::DestroyNow(object);
}

std::string DescribeSlot(std::uint32_t slot, std::uint32_t generation) {
    if (generation == 0) return "null";
    auto& s = detail::SlotAt(slot);
    if (detail::SlotAlive(slot, generation)) return s.object->name;
    if ((*detail::g_slotGenerations)[slot] == generation + 1 && s.object == nullptr)
        return "destroyed '" + s.retiredName + "'";
    return "destroyed object";
}

}  // namespace engine
