#pragma once

#include "shared/dsp/maths/Sse2Lanes.h"

#include <cstdint>
#include <limits>

namespace halcory
{
struct BiquadCoefficients
{
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// The same direct-form-I biquad of both voice-detector chains, the first chain in lane 0 and the
// second in lane 1: the two chains are independent, so one instruction runs both with each lane's
// arithmetic exactly as one chain alone. Each output is flushed to 0 when it is not a normal
// number, so silence, subnormal tails and stray NaNs never stay in the recursion.
struct DetectorSectionPair
{
    using Lanes = kaver::Sse2Lanes;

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
        const auto in1 = Lanes::load (x1), in2 = Lanes::load (x2), out1 = Lanes::load (y1), out2 = Lanes::load (y2);
        const auto y = flushToNormal (Lanes::load (b0) * x + Lanes::load (b1) * in1 + Lanes::load (b2) * in2
                                      - Lanes::load (a1) * out1 - Lanes::load (a2) * out2);
        in1.store (x2);
        x.store (x1);
        out1.store (y2);
        y.store (y1);
        return y;
    }

    // Built and read in registers: going through memory would stall on every sample.
    static Lanes pair (double first, double second) noexcept { return { _mm_set_pd (second, first) }; }
    static double first (Lanes lanes) noexcept { return _mm_cvtsd_f64 (lanes.value); }
    static double second (Lanes lanes) noexcept { return _mm_cvtsd_f64 (_mm_unpackhi_pd (lanes.value, lanes.value)); }

    // Lane by lane, what kaver::flushToNormal does to one value: a normal number stays, anything
    // else (zero, subnormal, infinite, NaN) becomes +0.
    static Lanes flushToNormal (Lanes value) noexcept
    {
        const auto magnitude = kaver::bitsAnd (value, ~(std::uint64_t { 1 } << 63));
        const auto isNormal = (magnitude >= Lanes::broadcast (std::numeric_limits<double>::min()))
                            & (magnitude <= Lanes::broadcast (std::numeric_limits<double>::max()));
        return kaver::select (isNormal, value, Lanes::broadcast (0.0));
    }

    // Coefficients, then memory; lane 0 is the first chain.
    alignas (16) double b0[2] = {}, b1[2] = {}, b2[2] = {}, a1[2] = {}, a2[2] = {};
    alignas (16) double x1[2] = {}, x2[2] = {}, y1[2] = {}, y2[2] = {};
};
} // namespace halcory
