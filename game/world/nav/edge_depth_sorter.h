#pragma once
// EdgeDepthSorter: orders edges nearest the camera first, exactly as an insertion sort that moves an
// edge only past strictly deeper ones would, in O(n log r) for r ascending runs instead of O(n + swaps).
//
// That insertion sort is stable, and a stable sort's result is the only one there is for a strict weak
// order, which `<` on depths is while no depth is NaN. So this merges the ascending runs it finds
// (taking the later run's edge only when strictly nearer), and falls back to the insertion sort itself
// when a depth is NaN. A list already in order (the usual frame) costs one pass; a view turned half
// round (every depth reversed) no longer costs n² / 2 moves.

#include <cstdint>
#include <span>
#include <vector>

class NavEdge;

class EdgeDepthSorter {
  public:
    /// Sorts by faceCameraDepth, ascending, in the insertion sort's order. Allocates only while the
    /// lists grow to the largest one sorted so far.
    void Sort(std::span<NavEdge*> edges);

    /// The insertion sort itself, the order Sort reproduces.
    static void InsertionSort(std::span<NavEdge*> edges);

  private:
    struct Keyed {
        float depth;
        NavEdge* edge;
    };
    std::vector<Keyed> _keyed;
    std::vector<Keyed> _merged;
    /// Where each ascending run starts, then the list's length.
    std::vector<std::uint32_t> _runs;
    std::vector<std::uint32_t> _mergedRuns;
};
