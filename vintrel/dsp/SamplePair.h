#pragma once

#include <cfloat>
#include <cstdint>

namespace vintrel
{
// The left and the right sample side by side in one register, so the filters run both channels in
// one instruction stream. Arithmetic is lane by lane in IEEE double precision: each lane gives the
// same bits as the same expression on one double.
using SamplePair = double __attribute__ ((vector_size (16)));
using SamplePairBits = std::int64_t __attribute__ ((vector_size (16)));

inline SamplePair bothChannels (double value) noexcept
{
    return SamplePair { value, value };
}

// Per lane: zero, subnormal, infinite and NaN become 0, as kaver::flushToNormal does for one value.
inline SamplePair flushToNormal (SamplePair value) noexcept
{
    const auto bits = (SamplePairBits) value;
    const auto magnitude = (SamplePair) (bits & INT64_MAX);
    const auto isNormal = (magnitude >= DBL_MIN) & (magnitude <= DBL_MAX);
    return (SamplePair) (bits & isNormal);
}

// Per lane std::max (a, b): b where a < b, otherwise a (also when either is NaN).
inline SamplePair laneMax (SamplePair a, SamplePair b) noexcept
{
    const auto takeB = a < b;
    return (SamplePair) (((SamplePairBits) b & takeB) | ((SamplePairBits) a & ~takeB));
}
} // namespace vintrel
