#pragma once
// ListExtensions: list operations that work by index, with no comparer object, closure or temporary
// array, so navigation's per-frame relinking, the path finder and the static registries allocate
// nothing (beyond a growing list's own storage). Equality is the element's own ==.

#include <cstddef>
#include <utility>
#include <vector>

namespace ListExtensions {

/// Appends node unless an equal element is already in the list.
template <class T, class A, class U>
void AddUnique(std::vector<T, A>& list, const U& node) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == node) return;
    list.push_back(node);
}

/// Removes the first element equal to node, later elements moving down one place; DOES NOTHING to
/// further equal elements.
template <class T, class A, class U>
void RemoveNonAlloc(std::vector<T, A>& list, const U& node) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == node) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

/// Reverses in place by swapping pairs from both ends.
template <class T, class A>
void Reverse_NoHeapAlloc(std::vector<T, A>& list) {
    const std::size_t count = list.size();
    using std::swap;  // found by lookup for the bit references of std::vector<bool> too
    for (std::size_t i = 0; i < count / 2; ++i) swap(list[i], list[count - 1 - i]);
}

/// Calls action with each element in index order. The count is read again before every call, so the
/// action may add or remove elements; it gets a copy, which such a change cannot invalidate.
template <class T, class A, class F>
void Iterate(std::vector<T, A>& list, F&& action) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        T item = list[i];
        action(item);
    }
}

}  // namespace ListExtensions
