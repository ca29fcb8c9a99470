#pragma once

#include <algorithm>
#include <cmath>

// The engine takes the kit's e^x and log10 x, the step-by-step version the C library's: their
// outputs agree within this much of full scale (about -240 dBFS), and of the sample itself where
// it lies above full scale (after a huge input, before the limiter catches it), before a
// single-precision result is rounded to float.
constexpr double referenceBound = 1e-12;

// What the bound is a part of: full scale, or the reference sample where it is larger, or the
// given level where that is larger still.
inline double referenceScale (double reference, double level = 1.0)
{
    return std::max ({ 1.0, level, std::abs (reference) });
}

// Whether actual is what the step-by-step version's double result gives within the bound: for
// float, either rounding of a value within the bound of it.
template <typename Sample>
bool withinReferenceBound (Sample actual, double reference, double level = 1.0)
{
    if (std::isnan (reference))
        return std::isnan (actual);
    const auto bound = referenceBound * referenceScale (reference, level);
    return actual >= static_cast<Sample> (reference - bound) && actual <= static_cast<Sample> (reference + bound);
}

// The largest difference from the step-by-step version seen, for the report: of samples within
// full scale, and as a part of the sample or level of those above.
struct LargestDifference
{
    double withinFullScale = 0, aboveFullScale = 0;

    void note (double actual, double reference, double level = 1.0)
    {
        const auto scale = referenceScale (reference, level);
        auto& largest = scale > 1.0 ? aboveFullScale : withinFullScale;
        largest = std::max (largest, std::abs (actual - reference) / scale);
    }
};
