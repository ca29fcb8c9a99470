#pragma once

#include "shared/dsp/Flush.h"

#include <cmath>

namespace vintrel
{
// The output limiter's static curve: threshold -0.1 dB, ratio 100:1, a 0.01 dB soft knee.
struct LimiterGainComputer
{
    static constexpr double thresholdDb = -0.1;
    static constexpr double ratio = 100.0;
    static constexpr double kneeDb = 0.01;
    static constexpr double silenceDb = -160.0;

    static double levelDb (double sample) noexcept
    {
        return kaver::flushToNormal (sample != 0 ? 20.0 * std::log10 (std::abs (sample)) : silenceDb);
    }

    static double outputLevelDb (double x) noexcept
    {
        auto y = x;
        const auto overshoot = x - thresholdDb;
        if (2 * overshoot < -kneeDb)
            y = x;
        else if (2 * std::abs (overshoot) <= kneeDb)
        {
            const auto intoKnee = x - thresholdDb + kneeDb / 2;
            y = x + (1 / ratio - 1) * (intoKnee * intoKnee) / (2 * kneeDb);
        }
        else if (2 * overshoot > kneeDb)
            y = thresholdDb + overshoot / ratio;

        return kaver::flushToNormal (y);
    }

    // Below this level (-0.18 dBFS) the curve is the identity by a wide margin, so the reduction
    // is exactly 0 and the logarithm can be skipped.
    static constexpr double clearlyBelowKnee = 0.98;

    static bool reducesNothing (double sample) noexcept { return std::abs (sample) < clearlyBelowKnee; }

    // Never negative: the curve never lies above the identity.
    static double gainReductionDb (double sample) noexcept
    {
        if (reducesNothing (sample))
            return 0.0;
        const auto x = levelDb (sample);
        return x - outputLevelDb (x);
    }
};
} // namespace vintrel
