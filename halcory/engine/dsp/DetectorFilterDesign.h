#pragma once

#include "DetectorSectionPair.h"

#include <cmath>

namespace halcory
{
// Cookbook Butterworth sections for the detector's 500 Hz ... 1 kHz band. The numerators are
// 2 pi times the corner frequency; Q is 1 / the single-precision square root of 2.
struct DetectorFilterDesign
{
    static constexpr double lowpassOmegaNumerator = 6283.185307179586;  // 2 pi x 1 kHz
    static constexpr double highpassOmegaNumerator = 3141.592653589793; // 2 pi x 500 Hz
    static constexpr double twoQ = static_cast<double> (1.4142136f);

    static BiquadCoefficients lowpass1kHz (double sampleRate) noexcept
    {
        const auto shape = shapeFor (lowpassOmegaNumerator / sampleRate);
        BiquadCoefficients result;
        result.b0 = ((1 - shape.cosine) * shape.k) * 0.5;
        result.b1 = result.b0 + result.b0;
        result.b2 = result.b0;
        result.a1 = shape.a1;
        result.a2 = shape.a2;
        return result;
    }

    static BiquadCoefficients highpass500Hz (double sampleRate) noexcept
    {
        const auto shape = shapeFor (highpassOmegaNumerator / sampleRate);
        BiquadCoefficients result;
        result.b0 = ((1 + shape.cosine) * shape.k) * 0.5;
        result.b1 = -2 * result.b0;
        result.b2 = result.b0;
        result.a1 = shape.a1;
        result.a2 = shape.a2;
        return result;
    }

private:
    struct Shape
    {
        double cosine, k, a1, a2;
    };

    static Shape shapeFor (double omega) noexcept
    {
        const auto cosine = std::cos (omega);
        const auto alpha = std::sin (omega) / twoQ;
        const auto k = 1 / (1 + alpha);
        return { cosine, k, (cosine * -2) * k, (1 - alpha) * k };
    }
};
} // namespace halcory
