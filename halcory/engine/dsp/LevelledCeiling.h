#pragma once

#include <algorithm>
#include <cmath>

namespace halcory
{
// Keeps the levelled signal (the pre-amplified sample times the automatic gain, before OUTPUT)
// at or below full scale at every sample. The rider holds its gain against the block peak slewed
// over 0.8 ms, so after a louder block starts it runs ahead of the peak for a moment, the longer
// the smaller the host's blocks. Where a sample would pass, the gain is lowered just enough to
// put it on full scale and then let back to the rider's own gain over releaseMs. At rest the
// factor is exactly 1, so wherever nothing would pass the rider's gain is used bit for bit.
class LevelledCeiling
{
public:
    // 99 % of the way back in 10 ms, a time constant near 2 ms: slow beside a voice's crest, so the
    // lowered gain scales the wave instead of flattening it as a clipper would; quick beside the
    // rider's own 100 ms rise, so the level does not audibly duck after the 0.8 ms it bridges.
    static constexpr double releaseMs = 10.0;
    // The factor counts as released within a millionth of 1 (-0.00001 dB): the one-pole covers 99 %
    // per releaseMs, so it is back at exactly 1 within three times releaseMs of the last lowering.
    static constexpr double releasedWithin = 0.000001;

    // The gain for one sample pair (in mono the one sample twice). A non-finite sample comes out
    // non-finite anyway and does not count: it must not hold the gain down after it.
    double levelledGain (double autoGain, double left, double right) noexcept
    {
        release();
        const auto gain = autoGain * ceilingFactor;
        // NaN compares false and an infinity passes 1, so both take the careful way below.
        if (gain * std::max (std::abs (left), std::abs (right)) <= 1)
            return gain;
        return lowered (autoGain, gain, std::max (finiteMagnitude (left), finiteMagnitude (right)));
    }

    double releaseCoef = 0;   // per sample, towards 1
    double ceilingFactor = 1; // the rider's gain is multiplied by this; 1 when nothing is held

private:
    static double finiteMagnitude (double sample) noexcept { return std::isfinite (sample) ? std::abs (sample) : 0.0; }

    double lowered (double autoGain, double gain, double inputPeak) noexcept
    {
        if (! (gain * inputPeak > 1))
            return gain;
        // Rounded to nearest, 1 / x times x is never above 1 (the product is within half a step
        // of 1 and the tie goes to 1), so the sample lands on full scale at most.
        const auto justEnough = 1 / inputPeak;
        ceilingFactor = justEnough / autoGain;
        return justEnough;
    }

    void release() noexcept
    {
        if (ceilingFactor == 1)
            return;
        ceilingFactor = 1 + (ceilingFactor - 1) * releaseCoef;
        if (1 - ceilingFactor <= releasedWithin)
            ceilingFactor = 1;
    }
};
} // namespace halcory
