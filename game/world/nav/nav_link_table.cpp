/*
 * Finds the slot of an edge pair by linear probing from the slot hashed from its key. Locate does
 * the walk, and Find, Store and Forget act on the entry it returns. A removal leaves its slot
 * occupied: with pairs P and Q both hashed to 5 and stored in 5 and 6, freeing 5 would hide Q.
 */
#include "game/world/nav/nav_link_table.h"

#include "game/world/nav/nav_edge.h"
#include "game/world/nav/nav_edge_link.h"

namespace {

// Wraps slot numbers like a modulo, which holds only while kNavLinkTableSlots is a power of two.
constexpr std::uint32_t kSlotMask = static_cast<std::uint32_t>(kNavLinkTableSlots - 1);

bool SamePair(const NavEdge* a, const NavEdge* b, const NavEdge* x, const NavEdge* y) {
    return (a == x && b == y) || (a == y && b == x);
}

}  // namespace

NavLinkTable::NavLinkTable() : _slots(std::make_unique<Entry[]>(kNavLinkTableSlots)) {}

void NavLinkTable::Clear() {
    _entries = 0;
    _stamp = (_stamp + 1) & kStampMask;
    // Zero is the stamp of a fresh Entry, so it must not become current, or untouched slots would
    // count as entries.
    if (_stamp != 0) return;
    // After two billion clears the stamps start again from a table emptied for real.
    for (int i = 0; i < kNavLinkTableSlots; ++i) _slots[i] = Entry();
    _stamp = 1;
}

std::uint32_t NavLinkTable::SlotOf(std::int32_t key) {
    // Keys of neighbouring ids are neighbouring numbers; spread them over the table.
    return (static_cast<std::uint32_t>(key) * 2654435761u >> 16) & kSlotMask;
}

NavLinkTable::Entry* NavLinkTable::Locate(const NavEdge* a, const NavEdge* b, std::int32_t key) const {
    std::uint32_t slot = SlotOf(key);
    for (int probe = 0; probe < kNavLinkTableSlots; ++probe, slot = (slot + 1) & kSlotMask) {
        Entry& entry = _slots[slot];
        // The dead mark is masked off, so the walk goes on past removed entries.
        if ((entry.stamp & kStampMask) != _stamp)
            return &entry;  // the first free slot: the pair has no entry
        if (entry.key == key && SamePair(entry.link->a, entry.link->b, a, b)) return &entry;
    }
    return nullptr;
}

NavEdgeLink* NavLinkTable::Find(const NavEdge* a, const NavEdge* b) const {
    if (a == nullptr || b == nullptr) return nullptr;
    const Entry* entry = Locate(a, b, NavEdgeLink::CalculateHashCode(a->id, b->id));
    return entry != nullptr && entry->stamp == _stamp ? entry->link : nullptr;  // dead entries fail the test
}

bool NavLinkTable::Store(NavEdgeLink* link) {
    if (link == nullptr || link->a == nullptr || link->b == nullptr) return false;
    const std::int32_t key = link->GetHashCode();
    Entry* entry = Locate(link->a, link->b, key);
    if (entry == nullptr) return false;
    if ((entry->stamp & kStampMask) != _stamp) {
        entry->key = key;
        ++_entries;
    }
    // The bare stamp also drops a dead mark, so a forgotten pair revives in its old slot without
    // being counted twice.
    entry->stamp = _stamp;
    entry->link = link;
    return true;
}

void NavLinkTable::Forget(const NavEdge* a, const NavEdge* b) {
    if (a == nullptr || b == nullptr) return;
    Entry* entry = Locate(a, b, NavEdgeLink::CalculateHashCode(a->id, b->id));
    if (entry != nullptr && entry->stamp == _stamp) entry->stamp |= kDeadMark;
}
