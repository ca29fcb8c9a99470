/*
 * Turns normalised control values into linear gains and a threshold, then drives the rider sample
 * by sample and rewrites the block in place. The block's peak is taken first and slewed per sample
 * into the rider's peak level. A finished Auto Detect measurement is converted back to a sens
 * value only at the end, so it acts from the next block on. The time constants follow the rate
 * given to prepareToPlay, the filters and history the block's own.
 */
#include "ReferenceRiderProcessor.h"

#include "support/SteppedControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const double ln10 = 2.302585092994046;

double decibelsToGain (double decibels) { return std::exp (decibels / 20 * ln10); }

// Equal within the smallest normal float, or within float epsilon of the larger magnitude.
bool approximatelyEqual (float a, float b)
{
    // The difference of two equal infinities is NaN, so such values are compared directly.
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;
    const float difference = std::abs (a - b);
    return difference <= std::numeric_limits<float>::min()
        || difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}
} // namespace

void ReferenceRiderProcessor::set (Control control, float normalised)
{
    if (control == enable || control == mute)
        values[control] = normalised;
    else
        values[control] = testing_support::SteppedControl::heldAfterHostSets (normalised);
}

double ReferenceRiderProcessor::outputGainFor (float main)
{
    return decibelsToGain ((15 * static_cast<double> (main)) - 12);
}

double ReferenceRiderProcessor::preGainFor (float amp)
{
    return decibelsToGain (24 * static_cast<double> (amp));
}

void ReferenceRiderProcessor::prepareToPlay (double sampleRate)
{
    rider.prepare (sampleRate);
    preparedRate = sampleRate;
}

bool ReferenceRiderProcessor::processBlock (double* left, double* right, int numSamples, double sampleRate,
                                            double* levelled, const float* ratioReadings)
{
    // Switched off, the block passes through untouched and a pending Auto Detect request stays
    // pending.
    if (! isOn (enable))
        return false;

    const bool isMono = right == nullptr;
    if (isMono)
        right = left;
    const bool muted = isOn (mute);

    rider.startBlock (sampleRate, ! isMono);
    const double outputGain = outputGainFor (values[main]);
    const double preGain = preGainFor (values[amp]);
    // The value 0.6 gives -42 dB, about 0.0079.
    const double threshold = decibelsToGain ((30 * static_cast<double> (values[sens])) - 60);

    // The whole block is measured before the loop below overwrites it, so the gain can react ahead
    // of a peak.
    double blockPeak = 0;
    for (int i = 0; i < numSamples; ++i)
        blockPeak = std::max ({ blockPeak, std::abs (left[i]), std::abs (right[i]) });
    blockPeak = blockPeak * preGain;
    preAmpPeak = blockPeak > 0.25;

    for (int i = 0; i < numSamples; ++i)
    {
        smoothedPeak = blockPeak + (smoothedPeak - blockPeak) * ReferenceRider::timeCoefficient (0.8, preparedRate);
        // Like every value the detector keeps, a slewed peak that is not a normal number starts
        // again from 0: after an infinite sample it would stay NaN for good.
        if (! std::isnormal (smoothedPeak))
            smoothedPeak = 0;

        const auto ratioValue = ratioReadings != nullptr ? ratioReadings[i] : values[ratio];
        rider.process (left[i] * preGain, right[i] * preGain, &left[i], &right[i], sampleRate, smoothedPeak, outputGain,
                       threshold, muted, static_cast<double> (ratioValue), isMono);
        if (levelled != nullptr)
        {
            levelled[i] = rider.levelledLeft;
            if (! isMono)
                levelled[numSamples + i] = rider.levelledRight;
        }
    }

    bool sensWritten = false;
    if (rider.autoDetectDone)
    {
        // The inverse of the threshold mapping above: 0.01 is -40 dB and gives 2/3. A measurement
        // of 0 has a logarithm of minus infinity and is clamped to 0.
        double v = ((20 * std::log10 (rider.detectedThreshold)) + 60) / 30;
        v = std::max (std::min (v, 1.0), 0.0);
        const auto measured = static_cast<float> (v);
        if (! approximatelyEqual (measured, values[sens]))
        {
            set (sens, testing_support::SteppedControl::normalised (measured));
            sensWritten = true;
        }
        // Cleared even when the value was close enough to stay, or the next block would take the
        // same measurement again.
        rider.autoDetectDone = false;
    }
    return sensWritten;
}
