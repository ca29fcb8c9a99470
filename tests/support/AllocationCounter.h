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

#if KAVER_COUNTS_ALLOCATIONS
#    define SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED() static_cast<void> (0)
#else
#    define SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED()                                                                      \
        GTEST_SKIP() << "heap allocations are not counted in a sanitizer build: its runtime owns malloc"
#endif
