#include "AllocationCounter.h"

#include <cstddef>
#include <cstdlib>

namespace
{
thread_local int countingDepth = 0;
thread_local long allocations = 0;
} // namespace

#if KAVER_COUNTS_ALLOCATIONS
// glibc's own entry points; defining malloc and friends here interposes them for the whole
// test process, so allocations made inside JUCE and the C++ library are seen too.
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
}

namespace
{
void noteAllocation()
{
    if (countingDepth > 0)
        ++allocations;
}
} // namespace

extern "C"
{
void* malloc (size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* pointer, size_t size)
{
    noteAllocation();
    return __libc_realloc (pointer, size);
}

void* memalign (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteAllocation();
    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : 12; // ENOMEM
}
}
#endif

ScopedAllocationCounter::ScopedAllocationCounter() : startCount (allocations)
{
    ++countingDepth;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    --countingDepth;
}

long ScopedAllocationCounter::count() const
{
    return allocations - startCount;
}

bool countsKnownAllocations()
{
    const ScopedAllocationCounter counter;
    // Kept in volatile places, so that the compiler cannot leave out an allocation it can see freed.
    char* volatile object = new char[64];
    delete[] object;
    void* volatile block = std::malloc (64);
    std::free (block);
    return counter.count() == 2;
}
