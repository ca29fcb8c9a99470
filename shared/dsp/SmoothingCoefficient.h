#pragma once

#include <cmath>

namespace kaver
{
// ln (0.01): a one-pole smoother with this coefficient covers 99 % of a step in the given time.
constexpr double lnOnePercent = -4.605170185988091;

// Coefficient c of y <- target + (y - target) * c that covers 99 % of a step in timeMs.
inline double smoothingCoefficient (double timeMs, double sampleRate) noexcept
{
    return std::exp (lnOnePercent / (timeMs * 0.001 * sampleRate));
}
} // namespace kaver
