/*
 * Replaces the global new and delete operators so that heap allocations can be counted. The new
 * forms go through Allocate, which raises one shared counter and takes the memory; the throwing
 * forms add AllocateOrThrow, which turns null into std::bad_alloc. The delete forms leave the
 * counter alone, so freeing never lowers the total.
 */
#include "testkit/counting_allocator.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, so allocations made by static initialisers elsewhere are counted too.
std::atomic<std::uint64_t> g_allocations{0};

void* Allocate(std::size_t size, std::size_t alignment = 0) noexcept {
    // Raised before the request is tried, so a failed allocation counts as well.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which AllocateOrThrow would take for a failure.
    if (size == 0) size = 1;
    // malloc already meets alignments up to max_align_t: where that is 16, a request for 16 goes
    // to malloc and one for 32 to posix_memalign. Blocks of both kinds may go to free, so the
    // delete forms can ignore size and alignment.
    if (alignment > alignof(std::max_align_t)) {
        void* p = nullptr;
        return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
    }
    return std::malloc(size);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
    if (void* p = Allocate(size, alignment)) return p;
    throw std::bad_alloc();
}
}  // namespace

std::uint64_t testkit::AllocationCount::Total() {
    return g_allocations.load(std::memory_order_relaxed);
}

// Every form of the global operators, so no allocation escapes the count and every pair matches.
void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return AllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
