/*
 * Sorts edge pointers in place by the depth of their faces. Sort copies each depth beside its
 * pointer and notes where ascending runs begin in the same pass, then merges neighbouring runs
 * until one is left and writes the pointers back. The buffers are members reused by later calls,
 * so one sorter cannot serve two sorts at once.
 */
#include "game/world/nav/edge_depth_sorter.h"

#include <cmath>
#include <utility>

#include "game/world/nav/nav_edge.h"

void EdgeDepthSorter::InsertionSort(std::span<NavEdge*> edges) {
    for (std::size_t i = 1; i < edges.size(); ++i) {
        NavEdge* edge = edges[i];
        // Read once before the shifting overwrites this slot. With depths 3, 5, 2 and i = 2, 5 and
        // then 3 move up one place and 2 lands at index 0.
        const float depth = edge->faceCameraDepth;
        std::size_t j = i;
        // Strictly nearer only: equal depths keep last frame's order, which also seeds this one.
        for (; j > 0 && depth < edges[j - 1]->faceCameraDepth; --j) edges[j] = edges[j - 1];
        edges[j] = edge;
    }
}

void EdgeDepthSorter::Sort(std::span<NavEdge*> edges) {
    const std::size_t count = edges.size();
    if (count < 2) return;
    _keyed.resize(count);
    _runs.clear();
    _runs.push_back(0);
    bool unordered = false;
    for (std::size_t i = 0; i < count; ++i) {
        const float depth = edges[i]->faceCameraDepth;
        // A comparison with NaN is false, so the run test below would not notice one; it needs its
        // own flag.
        unordered = unordered || std::isnan(depth);
        _keyed[i] = {depth, edges[i]};
        if (i > 0 && depth < _keyed[i - 1].depth) _runs.push_back(static_cast<std::uint32_t>(i));
    }
    // In order already: the insertion sort would move nothing either, NaN or not.
    if (_runs.size() == 1) return;
    if (unordered) {
        InsertionSort(edges);
        return;
    }
    _runs.push_back(static_cast<std::uint32_t>(count));

    _merged.resize(count);
    // Each pass halves the runs, rounding up. Depths 1 4 2 3 0 give starts 0, 2, 4 and the end 5;
    // one pass leaves 0, 4, 5 and the next 0, 5, which is a single run.
    while (_runs.size() > 2) {
        const std::size_t runCount = _runs.size() - 1;
        _mergedRuns.clear();
        for (std::size_t k = 0; k < runCount; k += 2) {
            const std::size_t low = _runs[k];
            const std::size_t middle = _runs[k + 1];
            // An odd last run has no partner: high equals middle, so the right side is empty and
            // the run is copied across unchanged.
            const std::size_t high = k + 2 <= runCount ? _runs[k + 2] : middle;
            std::size_t left = low;
            std::size_t right = middle;
            std::size_t out = low;
            // The later run's edge goes first only when strictly nearer: ties keep the earlier one first.
            while (left < middle && right < high)
                _merged[out++] = _keyed[right].depth < _keyed[left].depth ? _keyed[right++] : _keyed[left++];
            while (left < middle) _merged[out++] = _keyed[left++];
            while (right < high) _merged[out++] = _keyed[right++];
            _mergedRuns.push_back(static_cast<std::uint32_t>(low));
        }
        _mergedRuns.push_back(static_cast<std::uint32_t>(count));
        // The newest order must be in _keyed, which both the next pass and the final copy read.
        std::swap(_keyed, _merged);
        std::swap(_runs, _mergedRuns);
    }
    for (std::size_t i = 0; i < count; ++i) edges[i] = _keyed[i].edge;
}
