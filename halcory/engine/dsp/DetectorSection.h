#pragma once

#include "shared/dsp/Flush.h"

namespace halcory
{
struct BiquadCoefficients
{
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// One direct-form-I biquad of the voice detector. Its output is flushed to 0 when it is not a
// normal number, so silence, subnormal tails and stray NaNs never stay in the recursion.
struct DetectorSection
{
    BiquadCoefficients coefficients;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double process (double x) noexcept
    {
        const auto& c = coefficients;
        const auto y = kaver::flushToNormal (c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};
} // namespace halcory
