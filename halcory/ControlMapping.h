#pragma once

#include "Controls.h"

#include <cmath>

namespace halcory
{
// The 0 ... 1 control values as the engine's gains and levels, read once per block, and an Auto
// Detect measurement back as a NoiseSens value. The dB ranges are the controls' own.
struct ControlMapping
{
    static constexpr double ln10 = 2.302585092994046;

    static double gainForDecibels (double decibels) noexcept { return std::exp (decibels / 20 * ln10); }

    // OUTPUT: -12 ... +3 dB, as its read-out shows.
    static double outputGain (double main) noexcept
    {
        return gainForDecibels (controls::main.readout.inUnits (main));
    }

    // PreAmp: 0 ... +24 dB, as its read-out shows.
    static double preGain (double amp) noexcept { return gainForDecibels (controls::amp.readout.inUnits (amp)); }

    // NoiseSens: -60 ... -30 dB, as a linear level.
    static double threshold (double sens) noexcept
    {
        return gainForDecibels (controls::sensInDecibels.inUnits (sens));
    }

    // The inverse of threshold, limited to 0 ... 1; a measurement of 0 (silence) gives 0.
    static float sensForThreshold (double linearThreshold) noexcept
    {
        const auto value = controls::sensInDecibels.valueFor (20 * std::log10 (linearThreshold));
        return static_cast<float> (value > 1 ? 1.0 : (value >= 0 ? value : 0.0));
    }
};
} // namespace halcory
