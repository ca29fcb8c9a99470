#pragma once

// Counts heap allocations (malloc, calloc, realloc and everything built on them, operator new
// included) made by the current thread while an instance is alive.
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
