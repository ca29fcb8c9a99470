// The allocation counter that the "does not allocate" checks rely on: it must see each way of
// taking memory from the heap, and only the current thread's, only while it lives.
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <thread>

namespace
{
// Kept in a volatile place, so that the compiler cannot leave out an allocation it can see freed.
void* volatile kept = nullptr;

struct Allocation
{
    const char* what;
    std::function<void()> allocateAndFree;
};

TEST (AllocationCounter, CountsEachWayOfTakingHeapMemoryOnce)
{
    SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED();
    const Allocation allocations[] = {
        { "operator new", [] { kept = new double (1.0); delete static_cast<double*> (kept); } },
        { "malloc", [] { kept = std::malloc (100); std::free (kept); } },
        { "calloc", [] { kept = std::calloc (10, 10); std::free (kept); } },
        { "realloc", [] { kept = std::realloc (nullptr, 100); std::free (kept); } },
        { "aligned_alloc", [] { kept = std::aligned_alloc (64, 128); std::free (kept); } },
        { "posix_memalign",
          []
          {
              void* block = nullptr;
              ASSERT_EQ (posix_memalign (&block, 64, 128), 0);
              kept = block;
              std::free (kept);
          } },
        { "a growing vector", [] { std::vector<int> values; values.push_back (1); kept = values.data(); } },
    };

    for (const auto& allocation : allocations)
    {
        const ScopedAllocationCounter counter;
        allocation.allocateAndFree();
        EXPECT_EQ (counter.count(), 1) << allocation.what;
    }
}

TEST (AllocationCounter, CountsOnlyItsOwnThread)
{
    SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED();
    const ScopedAllocationCounter counter;
    std::thread other ([] {
        for (int i = 0; i < 1000; ++i)
        {
            kept = std::malloc (100);
            std::free (kept);
        }
    });
    other.join();
    EXPECT_LT (counter.count(), 100) << "starting a thread takes a few allocations, but not the thread's thousand";
}

TEST (AllocationCounter, NestedCountersEachCountTheirOwnLifetime)
{
    SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED();
    const ScopedAllocationCounter outer;
    kept = std::malloc (100);
    std::free (kept);
    {
        const ScopedAllocationCounter inner;
        kept = std::malloc (100);
        std::free (kept);
        EXPECT_EQ (inner.count(), 1);
    }
    kept = std::malloc (100);
    std::free (kept);
    EXPECT_EQ (outer.count(), 3);
}
} // namespace
