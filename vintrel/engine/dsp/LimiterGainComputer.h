#pragma once

#include "DoublePair.h"

#include <cmath>

namespace vintrel
{
// The output limiter's static curve: threshold -0.1 dB, ratio 100:1, a 0.01 dB soft knee. Two
// levels at a time, every part of the curve worked out and the right one chosen, so that no
// branch waits on a level.
struct LimiterGainComputer
{
    static constexpr double thresholdDb = -0.1;
    static constexpr double ratio = 100.0;
    static constexpr double kneeDb = 0.01;

    // Below this level (-0.18 dBFS) the curve is the identity by a wide margin, so the reduction
    // is exactly 0 and the logarithm can be skipped.
    static constexpr double clearlyBelowKnee = 0.98;

    static bool reducesNothing (double sample) noexcept { return std::abs (sample) < clearlyBelowKnee; }

    static DoublePair outputLevelDb (DoublePair x) noexcept
    {
        const auto overshoot = x - thresholdDb;
        const auto intoKnee = x - thresholdDb + kneeDb / 2;
        const auto inKnee = x + (1 / ratio - 1) * (intoKnee * intoKnee) / (2 * kneeDb);
        const auto above = thresholdDb + overshoot / ratio;
        const auto y = 2 * overshoot < -kneeDb           ? x
                       : 2 * magnitude (overshoot) <= kneeDb ? inKnee
                       : 2 * overshoot > kneeDb          ? above
                                                         : x;
        return flushToNormal (y);
    }

    // From log10 |sample| of two samples that do not reduce nothing (so neither is 0). Never
    // negative: the curve never lies above the identity.
    static DoublePair gainReductionDb (DoublePair log10Magnitude) noexcept
    {
        const auto x = flushToNormal (20.0 * log10Magnitude);
        return x - outputLevelDb (x);
    }
};
} // namespace vintrel
