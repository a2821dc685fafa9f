/*
 * Replaces global new and delete so a test can make one allocation on the current thread throw
 * std::bad_alloc. FailAllocationAfter arms a thread-local counter, Allocate counts down and fails
 * once, and AllocationFailed reports whether that happened.
 */
#include "tests/support/failing_allocation.hpp"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Allocations to let through before one fails; negative: none fails.
thread_local long allocations_left = -1;
thread_local bool failed = false;

void* Allocate(std::size_t size) {
    if (allocations_left == 0) {
        // Only one allocation fails per arming: FailAllocationAfter(2) lets two through, the third
        // throws, and later ones succeed.
        allocations_left = -1;
        failed = true;
        throw std::bad_alloc();
    }
    if (allocations_left > 0) --allocations_left;
    // malloc(0) may return null, which would throw here, so a zero-size request asks for one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace morvane::testing {

void FailAllocationAfter(long let_through) {
    failed = false;
    allocations_left = let_through;
}

void StopFailingAllocations() {
    allocations_left = -1;
}

bool AllocationFailed() {
    return failed;
}

}  // namespace morvane::testing

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Every block comes from malloc in Allocate, so it goes back through free.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
