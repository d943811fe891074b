#pragma once
// Counts the program's allocations while `counting` is on, so a benchmark can report those of
// its timed part. Included by one file of each benchmark program: it replaces the global
// allocation functions.
#include <atomic>
#include <cstdlib>
#include <new>

namespace countedallocations {
inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

// The allocations made while `step` runs.
template <class Step>
long During(Step&& step) {
    allocations = 0;
    counting = true;
    step();
    counting = false;
    return allocations;
}
}  // namespace countedallocations

// Not inlined, so the compiler never pairs this malloc with a free it cannot see.
__attribute__((noinline)) void* operator new(std::size_t size) {
    if (countedallocations::counting.load(std::memory_order_relaxed)) {
        countedallocations::allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
