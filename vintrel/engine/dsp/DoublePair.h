#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

namespace vintrel
{
// Two doubles in one register, worked on lane by lane in IEEE double precision: each lane gives
// the same bits as the same expression on one double. The filters hold the left and the right
// channel in the two lanes, the band detectors two bands.
using DoublePair = double __attribute__ ((vector_size (16)));
using DoublePairBits = std::int64_t __attribute__ ((vector_size (16)));
using DoublePairWord = std::uint64_t __attribute__ ((vector_size (16))); // the bit patterns, unsigned

inline DoublePair both (double value) noexcept
{
    return DoublePair { value, value };
}

// A sample pair of the host's type, each widened to double as static_cast does.
template <typename Sample>
inline DoublePair inputPair (Sample left, Sample right) noexcept
{
    return DoublePair { static_cast<double> (left), static_cast<double> (right) };
}

// Per lane std::abs.
inline DoublePair magnitude (DoublePair value) noexcept
{
    return (DoublePair) ((DoublePairBits) value & INT64_MAX);
}

// Per lane: zero, subnormal, infinite and NaN become 0, as kaver::flushToNormal does for one value.
inline DoublePair flushToNormal (DoublePair value) noexcept
{
    const auto size = magnitude (value);
    return ((size >= DBL_MIN) & (size <= DBL_MAX)) ? value : DoublePair {};
}

// Per lane std::max (a, b): b where a < b, otherwise a (also when either is NaN).
inline DoublePair laneMax (DoublePair a, DoublePair b) noexcept
{
    return a < b ? b : a;
}

// Per lane std::sqrt, correctly rounded like it.
inline DoublePair squareRoot (DoublePair value) noexcept
{
#if defined(__SSE2__)
    return _mm_sqrt_pd (value);
#else
    return DoublePair { std::sqrt (value[0]), std::sqrt (value[1]) };
#endif
}

// A comparison's lanes as bits: bit 0 for the first lane, bit 1 for the second.
inline int laneBits (DoublePairBits comparison) noexcept
{
#if defined(__SSE2__)
    return _mm_movemask_pd ((__m128d) comparison);
#else
    return (comparison[0] != 0 ? 1 : 0) | (comparison[1] != 0 ? 2 : 0);
#endif
}
} // namespace vintrel
