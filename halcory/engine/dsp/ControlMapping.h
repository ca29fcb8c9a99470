#pragma once

#include <cmath>

namespace halcory
{
// The 0 ... 1 control values as gains and levels, read once per block, and an Auto Detect
// measurement back as a NoiseSens value.
struct ControlMapping
{
    static constexpr double ln10 = 2.302585092994046;

    // OUTPUT: -12 ... +3 dB.
    static double outputGain (double main) noexcept { return std::exp (((15 * main) - 12) / 20 * ln10); }

    // PreAmp: 0 ... +24 dB.
    static double preGain (double amp) noexcept { return std::exp ((24 * amp) / 20 * ln10); }

    // NoiseSens: -60 ... -30 dB, as a linear level.
    static double threshold (double sens) noexcept { return std::exp (((30 * sens) - 60) / 20 * ln10); }

    // The inverse of threshold, limited to 0 ... 1; a measurement of 0 (silence) gives 0.
    static float sensForThreshold (double linearThreshold) noexcept
    {
        const auto value = ((20 * std::log10 (linearThreshold)) + 60) / 30;
        return static_cast<float> (value > 1 ? 1.0 : (value >= 0 ? value : 0.0));
    }
};
} // namespace halcory
