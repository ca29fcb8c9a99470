/*
 * Turns warmth and sample rate into the equaliser's two peaking biquads, using tan-prewarped
 * frequencies. The decibel gain scales with warmth, up to 6 dB either way, and the coefficients
 * come divided by a0 with the memories at zero.
 */
#include "WarmthEqualiserDesign.h"

#include <cmath>

namespace vintrel
{
namespace
{
    constexpr double lowBoostTanNumerator = 251.32741228718345;    // pi * 80 Hz
    constexpr double presenceCutTanNumerator = 6283.185307179586;  // pi * 2000 Hz
    constexpr float lowBoostQ = 2.7469885f;
    constexpr float presenceCutQ = 14.43604f;
    constexpr double maximumGainDb = 6.0;

    float exp10Float (float x) noexcept
    {
       #if defined(__APPLE__)
        return __exp10f (x);
       #else
        return exp10f (x);
       #endif
    }
} // namespace

BiquadSection WarmthEqualiserDesign::peakingSection (double gainDb, double tanArgument, float q) noexcept
{
    // The float steps shape the coefficients' bits, so widening them to double changes the output.
    // k stays positive while tanArgument is below pi/2, for the cut a rate above 4000 Hz.
    const float k = std::tan (static_cast<float> (tanArgument));
    const float v = exp10Float (static_cast<float> (gainDb / 20.0));
    const bool isCut = gainDb < 0;

    // The centre gain is n / d = v either way: at -6 dB, v is about 0.501 and divides into d. At
    // warmth 0, n equals d and the section passes its input through.
    const double d = isCut ? static_cast<double> (k / (q * v)) : static_cast<double> (k / q);
    const double n = isCut ? static_cast<double> (k / q) : static_cast<double> (k * v / q);
    const double kSquared = static_cast<double> (k * k);

    const double a0 = 1 + d + kSquared;
    BiquadSection section;
    section.b0 = (1 + n + kSquared) / a0;
    section.b1 = 2 * (kSquared - 1) / a0;
    section.b2 = (1 - n + kSquared) / a0;
    section.a1 = 2 * (kSquared - 1) / a0;
    section.a2 = (1 - d + kSquared) / a0;
    return section;
}

WarmthEqualiserDesign WarmthEqualiserDesign::design (double warmth, double sampleRate) noexcept
{
    return { peakingSection (maximumGainDb * warmth, lowBoostTanNumerator / sampleRate, lowBoostQ),
             peakingSection (-maximumGainDb * warmth, presenceCutTanNumerator / sampleRate, presenceCutQ) };
}
} // namespace vintrel
