#pragma once

#include "BiquadSection.h"

namespace vintrel
{
// Coefficients of the warmth equaliser: a low boost at 80 Hz and a narrow presence cut at 2 kHz,
// each of up to 6 dB, designed as bilinear peaking filters with separate boost and cut forms.
// Tangent, gain and ratios are computed in single precision, as the sound was tuned with them.
struct WarmthEqualiserDesign
{
    BiquadSection lowBoost;
    BiquadSection presenceCut;

    static WarmthEqualiserDesign design (double warmth, double sampleRate) noexcept;
    static BiquadSection peakingSection (double gainDb, double tanArgument, float q) noexcept;
};
} // namespace vintrel
