#pragma once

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
    // Longer than a voice's pitch period, so the lowered gain does not follow the waveform cycle
    // by cycle as a clipper would; short against the rider's own 100 ms rise.
    static constexpr double releaseMs = 10.0;
    // The factor counts as released within a millionth of 1 (-0.00001 dB): the one-pole covers 99 %
    // per releaseMs, so it is back at exactly 1 within three times releaseMs of the last lowering.
    static constexpr double releasedWithin = 0.000001;

    // The gain for one sample whose larger channel magnitude is inputPeak (finite).
    double levelledGain (double autoGain, double inputPeak) noexcept
    {
        release();
        auto gain = autoGain * ceilingFactor;
        if (gain * inputPeak > 1)
        {
            // Rounded to nearest, 1 / x times x is never above 1 (the product is within half a
            // step of 1 and the tie goes to 1), so the sample lands on full scale at most.
            gain = 1 / inputPeak;
            ceilingFactor = gain / autoGain;
        }
        return gain;
    }

    double releaseCoef = 0;   // per sample, towards 1
    double ceilingFactor = 1; // the rider's gain is multiplied by this; 1 when nothing is held

private:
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
