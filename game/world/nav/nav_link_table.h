#pragma once
// NavLinkTable: the service's link lookup. Entries sit under the link key of their two edge ids, but the
// key alone does not name a pair (different pairs share keys once ids pass 15401, and ids rise for the
// life of the process), so a lookup compares the entry's own pair of edges and answers only for exactly
// the pair asked for. A removed link leaves its entry, answering none.
//
// Open addressing in a fixed array: clearing is one stamp increment, so a relinking every frame
// neither allocates nor walks the table.

#include <cstdint>
#include <memory>

#include "game/world/nav/nav_constants.h"

class NavEdge;
class NavEdgeLink;

class NavLinkTable {
  public:
    NavLinkTable();

    /// Every entry gone.
    void Clear();
    /// The live link of exactly these two edges, in either order; null when none.
    NavEdgeLink* Find(const NavEdge* a, const NavEdge* b) const;
    /// Stores the link under its key, replacing the entry of the same pair. False when the table is full.
    bool Store(NavEdgeLink* link);
    /// The pair's entry keeps its key and loses its link.
    void Forget(const NavEdge* a, const NavEdge* b);
    /// Entries made since the last Clear, removed ones included.
    int EntryCount() const { return _entries; }

  private:
    // Sixteen bytes, so the whole table stays in a core's cache. The pair is read from the link, which
    // a removal leaves untouched in its pool until the next relinking clears the table as well; a
    // removed entry keeps its link with the dead mark.
    struct Entry {
        NavEdgeLink* link = nullptr;
        std::int32_t key = 0;
        /// Clear number (kStampMask bits) and the dead mark.
        std::uint32_t stamp = 0;
    };
    static constexpr std::uint32_t kDeadMark = 0x80000000u;
    static constexpr std::uint32_t kStampMask = 0x7fffffffu;
    static std::uint32_t SlotOf(std::int32_t key);
    Entry* Locate(const NavEdge* a, const NavEdge* b, std::int32_t key) const;

    std::unique_ptr<Entry[]> _slots;
    /// Entries of older stamps are empty.
    std::uint32_t _stamp = 1;
    int _entries = 0;
};
