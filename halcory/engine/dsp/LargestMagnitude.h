#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace halcory
{
// The largest magnitude among samples and atLeast, four samples per step. The largest of any
// numbers but NaN does not depend on the order they are compared in, so this is the scalar
// loop's result; where a NaN is among them the result is any of the others or the NaN.
inline double largestMagnitude (const double* samples, int numSamples, double atLeast) noexcept
{
    using Lanes = double __attribute__ ((vector_size (16)));
    using LaneBits = std::int64_t __attribute__ ((vector_size (16)));
    const auto magnitude = [] (const double* from)
    {
        Lanes lanes;
        std::memcpy (&lanes, from, sizeof lanes); // an unaligned load
        return (Lanes) ((LaneBits) lanes & INT64_MAX);
    };
    const auto larger = [] (Lanes a, Lanes b) { return a > b ? a : b; };

    auto largestEven = Lanes { atLeast, atLeast }, largestOdd = largestEven;
    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        largestEven = larger (magnitude (samples + i), largestEven);
        largestOdd = larger (magnitude (samples + i + 2), largestOdd);
    }
    const auto largestPair = larger (largestEven, largestOdd);
    auto largest = std::max (largestPair[0], largestPair[1]);
    for (; i < numSamples; ++i)
        largest = std::max (largest, std::abs (samples[i]));
    return largest;
}
} // namespace halcory
