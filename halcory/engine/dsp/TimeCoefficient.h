#pragma once

#include "shared/dsp/SmoothingCoefficient.h"

#include <cmath>

namespace halcory
{
// The coefficient of Halcory's one-pole smoothers, y <- target + (y - target) * c, that covers
// 99 % of a step in timeMs: exp (ln 0.01 / ((timeMs x sampleRate) x 0.001)). The time and the rate
// are multiplied first; the kit's order (timeMs x 0.001 x sampleRate, Vintrel's) gives a coefficient
// one bit apart at some rates, for example the 0.8 ms peak slew at 11700 Hz.
inline double timeCoefficient (double timeMs, double sampleRate) noexcept
{
    return std::exp (kaver::lnOnePercent / ((timeMs * sampleRate) * 0.001));
}
} // namespace halcory
