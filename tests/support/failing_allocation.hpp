// Memory running out on request. A test program that links this library has
// its operator new replaced: allocations succeed as usual until the test asks
// for one to fail. Only tests of memory running out link it, so that the
// others keep the sanitizers' checks of new and delete.
#pragma once

namespace morvane::testing {

// Lets `let_through` more allocations of this thread succeed, then fails the
// next one, once.
void FailAllocationAfter(long let_through);
// No allocation fails from now on.
void StopFailingAllocations();
// Whether an allocation failed since the last FailAllocationAfter.
bool AllocationFailed();

// FailAllocationAfter for as long as it lives.
class FailingAllocation {
public:
    explicit FailingAllocation(long let_through) { FailAllocationAfter(let_through); }
    ~FailingAllocation() { StopFailingAllocations(); }
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    bool Failed() const { return AllocationFailed(); }
};

}  // namespace morvane::testing
