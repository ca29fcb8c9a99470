#pragma once

#include "DoublePair.h"

namespace vintrel
{
// One direct-form-I biquad of the warmth equaliser, both channels side by side: the coefficients
// are shared, each memory holds the left and the right channel's value.
struct BiquadSection
{
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    DoublePair x1 {}, x2 {}, y1 {}, y2 {};

    // The single-precision 1e-20 keeps the recursion away from subnormals on silence.
    static constexpr double antiDenormalOffset = static_cast<double> (1e-20f);

    // x must be flushed: x1 then only ever holds flushed inputs and y1 flushed outputs, so moving
    // them on to x2 and y2 needs no flush of its own.
    DoublePair process (DoublePair x) noexcept
    {
        auto y = both (b0) * x + both (b1) * x1 + both (b2) * x2
                 - both (a1) * y1 - both (a2) * y2 + antiDenormalOffset;
        y = flushToNormal (y);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    // The same without the flush, for the stretches where every result turns out finite: the
    // offset added last keeps y away from subnormals and from -0 (a y that is not 0 is at least
    // 2^-120 in size), so there the flush only ever changes an infinite or NaN y.
    DoublePair processUnflushed (DoublePair x) noexcept
    {
        const auto y = both (b0) * x + both (b1) * x1 + both (b2) * x2
                       - both (a1) * y1 - both (a2) * y2 + antiDenormalOffset;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    void clearMemories() noexcept { x1 = x2 = y1 = y2 = DoublePair {}; }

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
