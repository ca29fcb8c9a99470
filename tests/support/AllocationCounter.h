#pragma once

// Counts heap allocations (malloc, calloc, realloc and everything built on them, operator new
// included) made by the current thread while an instance is alive. Not in sanitizer builds:
// their runtime owns malloc, so nothing is counted there and the tests that count skip.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    long count() const;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

private:
    long startCount;
};

// Makes, under a counter of its own, allocations that run through the C++ library and through
// malloc itself, and tells whether they were counted.
bool countsKnownAllocations();

// Starts a test that counts: skips it where nothing is counted, and fails it where the counter
// should count and does not, since every "does not allocate" check would then pass with 0.
#if KAVER_COUNTS_ALLOCATIONS
#    define SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED()                                                                      \
        ASSERT_TRUE (countsKnownAllocations()) << "the allocation counter misses known allocations"
#else
#    define SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED()                                                                      \
        GTEST_SKIP() << "heap allocations are not counted in a sanitizer build: its runtime owns malloc"
#endif
