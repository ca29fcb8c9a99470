#pragma once

#include <cfloat>
#include <cstdint>

namespace halcory
{
struct BiquadCoefficients
{
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// The same direct-form-I biquad of both voice-detector chains, the first chain in lane 0 and the
// second in lane 1: the two chains are independent, so one instruction runs both with each lane's
// arithmetic exactly as one chain alone. Each output is flushed to 0 when it is not a normal
// number, so silence, subnormal tails and stray NaNs never stay in the recursion. The lanes are
// the compilers' own two-double vectors: one SSE2 register on x86-64, one NEON register on ARM.
struct DetectorSectionPair
{
    using Lanes = double __attribute__ ((vector_size (16)));
    using LaneBits = std::int64_t __attribute__ ((vector_size (16)));

    // One chain's coefficients; the other lane's and the memory are kept.
    void setCoefficients (int chain, const BiquadCoefficients& c) noexcept
    {
        b0[chain] = c.b0;
        b1[chain] = c.b1;
        b2[chain] = c.b2;
        a1[chain] = c.a1;
        a2[chain] = c.a2;
    }

    Lanes process (Lanes x) noexcept
    {
        const auto in1 = x1, in2 = x2, out1 = y1, out2 = y2;
        const auto y = flushToNormal (b0 * x + b1 * in1 + b2 * in2 - a1 * out1 - a2 * out2);
        x2 = in1;
        x1 = x;
        y2 = out1;
        y1 = y;
        return y;
    }

    static Lanes pair (double first, double second) noexcept { return Lanes { first, second }; }
    static double first (Lanes lanes) noexcept { return lanes[0]; }
    static double second (Lanes lanes) noexcept { return lanes[1]; }

    // Lane by lane, what kaver::flushToNormal does to one value: a normal number stays, anything
    // else (zero, subnormal, infinite, NaN) becomes +0.
    static Lanes flushToNormal (Lanes value) noexcept
    {
        const auto magnitude = (Lanes) ((LaneBits) value & INT64_MAX);
        return ((magnitude >= DBL_MIN) & (magnitude <= DBL_MAX)) ? value : Lanes {};
    }

    // Coefficients, then memory; lane 0 is the first chain.
    Lanes b0 {}, b1 {}, b2 {}, a1 {}, a2 {};
    Lanes x1 {}, x2 {}, y1 {}, y2 {};
};
} // namespace halcory
