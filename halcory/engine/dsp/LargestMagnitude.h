#pragma once

#include <algorithm>
#include <cmath>
#include <emmintrin.h>

namespace halcory
{
// The largest magnitude among samples and atLeast, four samples per step. The largest of any
// numbers but NaN does not depend on the order they are compared in, so this is the scalar
// loop's result; where a NaN is among them the result is any of the others or the NaN.
inline double largestMagnitude (const double* samples, int numSamples, double atLeast) noexcept
{
    const auto magnitudeBits = _mm_castsi128_pd (_mm_set1_epi64x (0x7fffffffffffffff));
    auto largestEven = _mm_set1_pd (atLeast), largestOdd = largestEven;
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        largestEven = _mm_max_pd (_mm_and_pd (_mm_loadu_pd (samples + i), magnitudeBits), largestEven);
        largestOdd = _mm_max_pd (_mm_and_pd (_mm_loadu_pd (samples + i + 2), magnitudeBits), largestOdd);
    }
    const auto largestPair = _mm_max_pd (largestEven, largestOdd);
    auto largest = std::max (_mm_cvtsd_f64 (largestPair), _mm_cvtsd_f64 (_mm_unpackhi_pd (largestPair, largestPair)));
    for (; i < numSamples; ++i)
        largest = std::max (largest, std::abs (samples[i]));
    return largest;
}
} // namespace halcory
