#pragma once

#include "shared/dsp/maths/PortableMaths.h"

namespace vintrel
{
// The band split's one-pole coefficients. The sound was tuned with k / fs (k = 11600 for the low
// band, 25880 for the middle band). Below 12940 Hz that puts the middle coefficient past 2, where
// its sections run away to infinity; there both take the exact one-pole form 1 - e^(-k / fs)
// instead, which stays below 1 at any rate, so each split keeps its place as far as the rate can
// carry it and passes what lies beyond on to the band below.
struct BandSplitDesign
{
    static constexpr double lowNumerator = 11600.0;
    static constexpr double middleNumerator = 25880.0;
    static constexpr double lowestTunedRate = middleNumerator / 2; // 12940 Hz

    static bool isLowRate (double sampleRate) noexcept { return sampleRate < lowestTunedRate; }

    static double coefficient (double numerator, double sampleRate) noexcept
    {
        return isLowRate (sampleRate) ? 1.0 - kaver::PortableMaths::exp (-numerator / sampleRate) : numerator / sampleRate;
    }
};
} // namespace vintrel
