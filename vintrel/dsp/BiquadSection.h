#pragma once

#include "shared/dsp/Flush.h"

namespace vintrel
{
// One direct-form-I biquad of the warmth equaliser.
struct BiquadSection
{
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // The single-precision 1e-20 keeps the recursion away from subnormals on silence.
    static constexpr double antiDenormalOffset = static_cast<double> (1e-20f);

    double process (double x) noexcept
    {
        auto y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2 + antiDenormalOffset;
        y = kaver::flushToNormal (y);
        x2 = kaver::flushToNormal (x1);
        x1 = x;
        y2 = kaver::flushToNormal (y1);
        y1 = y;
        return y;
    }

    void clearMemories() noexcept { x1 = x2 = y1 = y2 = 0; }

    void setCoefficients (const BiquadSection& design) noexcept
    {
        b0 = design.b0;
        b1 = design.b1;
        b2 = design.b2;
        a1 = design.a1;
        a2 = design.a2;
    }
};
} // namespace vintrel
