/*
 * Turns each pair of input samples into one output pair. Both inputs run through their own chain
 * of four filter sections, and the louder result drives an envelope that fills a half-second
 * history and trips the voice latch. Separately, the caller's peak level and ratio set a smoothed
 * gain, and the latch fades between the plain and the levelled input. The smoothers need prepare
 * first, and the filters need startBlock before each block.
 */
#include "ReferenceRider.h"

#include <algorithm>
#include <cmath>

namespace
{
// Zeroes NaN, infinities and subnormals, and turns -0 into +0, since isnormal is false for zero as
// well.
double flush (double v) { return std::isnormal (v) ? v : 0.0; }

struct Coefficients
{
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// Cookbook sections, Q from the single-precision square root of 2: a low-pass at 1 kHz for sections
// 0 and 1 of a chain, a high-pass at 500 Hz for sections 2 and 3.
Coefficients design (int section, double fs)
{
    const bool lowpass = section < 2;
    const double w = (lowpass ? 6283.185307179586 : 3141.592653589793) / fs;
    const double s = std::sin (w);
    const double c = std::cos (w);
    const double alpha = s / 1.4142136573791504;
    const double k = 1 / (1 + alpha);

    Coefficients result;
    if (lowpass)
    {
        result.b0 = ((1 - c) * k) * 0.5;
        result.b1 = result.b0 + result.b0;
    }
    else
    {
        result.b0 = ((1 + c) * k) * 0.5;
        result.b1 = -2 * result.b0;
    }
    result.b2 = result.b0;
    result.a1 = (c * -2) * k;
    result.a2 = (1 - alpha) * k;
    return result;
}
} // namespace

// At 1 ms and 44100 Hz the step lasts 44.1 samples and the result is about 0.901. A rate of 0
// gives 0, so a smoother then jumps straight to its target.
double ReferenceRider::timeCoefficient (double timeMs, double sampleRate)
{
    // ln 0.01 over the step's length in samples, the time and the rate multiplied first.
    return std::exp (-4.605170185988091 / ((timeMs * sampleRate) * 0.001));
}

void ReferenceRider::prepare (double sampleRate)
{
    preparedRate = sampleRate;
}

void ReferenceRider::startBlock (double sampleRate, bool secondChain)
{
    for (int chain = 0; chain < (secondChain ? 2 : 1); ++chain)
    {
        chainDesigned[chain] = true;
        designedRate[chain] = sampleRate;
    }
    signalDetected = false;
}

double ReferenceRider::runChain (int chain, double input)
{
    double x = flush (input);
    for (int section = 0; section < 4; ++section)
    {
        // Without a design the section puts out 0, yet its memory still takes in the input.
        const auto k = chainDesigned[chain] ? design (section, designedRate[chain]) : Coefficients {};
        auto& m = memory[chain][section];
        double y = k.b0 * x + k.b1 * m.x1 + k.b2 * m.x2 - k.a1 * m.y1 - k.a2 * m.y2;
        // Flushed before it is stored, because a NaN in y1 or y2 would feed back into later
        // samples.
        y = flush (y);
        m.x2 = m.x1;
        m.x1 = x;
        m.y2 = m.y1;
        m.y1 = y;
        x = y;
    }
    return x;
}

void ReferenceRider::process (double inLeft, double inRight, double* outLeft, double* outRight, double sampleRate,
                              double peakLevel, double outputGain, double threshold, bool mute, double ratio,
                              bool isMono)
{
    // A new rate empties the history (22050 entries at 44.1 kHz), while envelope, gain and filter
    // memories carry on.
    if (history.empty() || sampleRate != historySampleRate)
    {
        historySampleRate = sampleRate;
        history.assign (static_cast<size_t> (std::floor (sampleRate / 2)), 0.0);
        historyIndex = 0;
    }
    const auto historyLength = static_cast<int> (history.size());

    const double yA = runChain (0, inLeft);
    const double yB = runChain (1, inRight);
    const double level = std::max (std::abs (yA), std::abs (yB));

    const double attack = timeCoefficient (1, preparedRate), release = timeCoefficient (10, preparedRate);
    envelope = level + (envelope - level) * (level > envelope ? attack : release);

    history[static_cast<size_t> (historyIndex)] = envelope;
    historyIndex += 1;
    if (historyIndex >= historyLength)
        historyIndex = 0;

    if (autoDetectRequested)
    {
        autoDetectRequested = false;
        // The sum includes the envelope stored just above and any slots still at 0, so a request
        // soon after a rate change measures low. A mean of 0.01 gives 0.03.
        double sum = 0;
        for (int i = 0; i < historyLength; ++i)
            sum += history[static_cast<size_t> (i)];
        detectedThreshold = (sum / historyLength) * 3;
        autoDetectDone = true;
    }

    if (envelope > threshold)
        signalDetected = true;
    const bool voice = signalDetected;

    // With ratio 0.8 the upper limit is 6.8, and a peak of 0.5 brings the target down to 2. A peak
    // of 0 makes the quotient infinite, so the limit wins.
    const double target = std::max (std::min (6 * ratio + 2, 1 / peakLevel), 0.000001);
    const double up = timeCoefficient (100, preparedRate), down = timeCoefficient (300, preparedRate);
    double g = target + (autoGain - target) * (target > autoGain ? up : down);
    // The 300 ms slew is skipped when the peak would pass 1: from 4 at peak 0.5 the gain drops to
    // 2 at once.
    if (peakLevel * g > 1)
        g = target;
    autoGain = g;

    // The levelled sample never passes full scale: the ceiling first comes back towards 1 (99 % in
    // 10 ms, exactly 1 once within a millionth), then where the gain would still carry the larger
    // finite input sample past 1, the gain becomes 1 / that sample (the product rounds to 1 at most).
    double levelledGain = autoGain;
    if (holdsLevelledCeiling)
    {
        if (ceilingFactor != 1)
        {
            ceilingFactor = 1 + (ceilingFactor - 1) * timeCoefficient (10, preparedRate);
            if (1 - ceilingFactor <= 0.000001)
                ceilingFactor = 1;
        }
        double peak = std::isfinite (inLeft) ? std::abs (inLeft) : 0;
        if (! isMono && std::isfinite (inRight))
            peak = std::max (peak, std::abs (inRight));
        levelledGain = autoGain * ceilingFactor;
        if (levelledGain * peak > 1)
        {
            levelledGain = 1 / peak;
            // Kept so that later samples recover from here: gain 2 at a peak of 0.8 becomes 1.25,
            // a factor of 0.625.
            ceilingFactor = levelledGain / autoGain;
        }
    }

    if (voice)
        voiceMix = (voiceMix - 1) * timeCoefficient (10, preparedRate) + 1;
    else
        voiceMix = voiceMix * timeCoefficient (200, preparedRate);

    levelledLeft = (levelledGain * inLeft) * outputGain;
    levelledRight = (levelledGain * inRight) * outputGain;
    if (mute)
    {
        *outLeft = 0;
        if (! isMono)
            *outRight = 0;
        // Muting returns only after the state has moved on, so unmuting resumes without a restart.
        return;
    }
    // The output is made of the inputs as they came, unflushed.
    *outLeft = levelledLeft * voiceMix + inLeft * (1 - voiceMix);
    if (! isMono)
        *outRight = levelledRight * voiceMix + inRight * (1 - voiceMix);
}
