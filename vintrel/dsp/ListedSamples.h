#pragma once

namespace vintrel
{
// Most samples of a run take a usual value and a few need work: a library call or a division.
// Filling in the usual value while listing the others, without a branch that waits on a level,
// lets the work follow in a loop of its own whose steps the processor can overlap.

// value[i] = usual for the samples from begin to end; the samples for which needsWork (i) holds
// are listed in `list`. Returns how many were listed.
template <typename NeedsWork>
int fillAndList (double* value, double usual, int begin, int end, int* list, NeedsWork&& needsWork) noexcept
{
    int count = 0;
    for (int i = begin; i < end; ++i)
    {
        value[i] = usual;
        list[count] = i;
        count += needsWork (i) ? 1 : 0;
    }
    return count;
}

// work (i, j) for the listed samples two at a time; an odd last one comes paired with itself.
template <typename Work>
void inListedPairs (const int* list, int count, Work&& work) noexcept
{
    for (int k = 0; k < count; k += 2)
        work (list[k], list[k + 1 < count ? k + 1 : k]);
}
} // namespace vintrel
