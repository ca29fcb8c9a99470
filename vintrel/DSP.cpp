#include "DSP.h"

#include "dsp/BandSplitDesign.h"
#include "dsp/LimiterGainComputer.h"
#include "dsp/WarmthEqualiserDesign.h"
#include "shared/dsp/Flush.h"
#include "shared/dsp/SmoothingCoefficient.h"

#include <algorithm>
#include <cmath>

namespace vintrel
{
namespace
{
    constexpr double ln10 = 2.302585092994046;
    constexpr double maximumDriveDb = 18.0;
    constexpr double outputRangeDb = 20.0;

    constexpr double rmsWindowSeconds = 0.3;

    constexpr double envelopeOffset = 0.00001; // added to every stored envelope
    constexpr double peakEpsilon = 0.00001;
    constexpr double attackMs = 1.0;
    constexpr double maximumReleaseMs[CDSP::numBands] = { 153.0, 399.0, 449.0 };
    constexpr double compressionRatio = 30.0;

    constexpr double limiterAttackMs = 0.001;
    constexpr double limiterReleasePerBandReleaseMs = 0.0189;

    double decibelsToGain (double db) noexcept { return std::exp (db / 20.0 * ln10); }

    int windowLength (double sampleRate) noexcept
    {
        return std::max (1, static_cast<int> (rmsWindowSeconds * sampleRate));
    }

    // 1 ms .. 1 + maximum: short where the peak stands well above the RMS, long for dense material.
    double bandReleaseMs (double maximumMs, double peak, double rms) noexcept
    {
        if (peak + peakEpsilon < rms + peakEpsilon)
            return 1 + maximumMs;
        return 1 + maximumMs * (rms + peakEpsilon) / (peak + peakEpsilon);
    }

    // Above full scale a band is compressed 30:1 in linear amplitude.
    double bandGain (double envelope) noexcept
    {
        return envelope > 1.0 ? (1 + (envelope - 1) / compressionRatio) / envelope : 1.0;
    }
} // namespace

void CDSP::updateControls (double sampleRate, double main, double warmth, double output) noexcept
{
    if (main != cache.main)
    {
        cache.main = main;
        cache.mainGain = std::exp (main * maximumDriveDb / 20 * ln10);
    }

    if (output != cache.output)
    {
        cache.output = output;
        cache.outputGain = std::exp ((output * outputRangeDb - outputRangeDb) / 20 * ln10);
    }

    if (warmth != cache.warmth || sampleRate != cache.equaliserSampleRate)
    {
        cache.warmth = warmth;
        cache.equaliserSampleRate = sampleRate;
        const auto design = WarmthEqualiserDesign::design (warmth, sampleRate);

        for (auto& channel : eq)
        {
            channel[0].setCoefficients (design.lowBoost);
            channel[1].setCoefficients (design.presenceCut);
        }
    }

    if (sampleRate != cache.sampleRate)
    {
        const bool lowRate = BandSplitDesign::isLowRate (sampleRate);
        if (lowRate != splitAtLowRate)
        {
            splitAtLowRate = lowRate;
            startAfresh();
        }

        cache.sampleRate = sampleRate;
        cache.lowSplit = BandSplitDesign::coefficient (BandSplitDesign::lowNumerator, sampleRate);
        cache.middleSplit = BandSplitDesign::coefficient (BandSplitDesign::middleNumerator, sampleRate);
        cache.attackCoefficient = kaver::smoothingCoefficient (attackMs, sampleRate);
    }
}

// As a new engine: the memories of the filters, envelopes and limiter cleared. The windows are
// remade anyway at the first sample at the new rate.
void CDSP::startAfresh() noexcept
{
    for (auto& channel : eq)
        for (auto& section : channel)
            section.clearMemories();

    for (auto& channel : split)
        for (auto& section : channel)
            section.clearMemories();

    for (auto& band : bands)
        band.envelope = 0;

    for (auto& channel : limiterState)
        channel = {};

    coefficientMemo = {};
    meterLevel = 0;
}

void CDSP::prepareWindows (double sampleRate)
{
    if (sampleRate == windowSampleRate && ! bands[0].window.empty())
        return;

    for (auto& prepared : preparedWindows)
        prepared.prepare (sampleRate, static_cast<size_t> (windowLength (sampleRate)));
}

void CDSP::rebuildWindows (double sampleRate)
{
    windowSampleRate = sampleRate;
    const auto length = static_cast<size_t> (windowLength (sampleRate));

    for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
    {
        preparedWindows[bandIndex].install (sampleRate, length, bands[bandIndex].window);
        bands[bandIndex].windowSum = 0;
    }

    windowIndex = 0;
}

double CDSP::limiterCoefficient (double timeMs, double sampleRate) const noexcept
{
    return std::exp (-1000.0 / (timeMs * sampleRate));
}

void CDSP::updateLimiterCoefficients (double releaseMs, double sampleRate) noexcept
{
    auto& memo = coefficientMemo;
    const bool rateChanged = memo.sampleRate != sampleRate;
    memo.sampleRate = sampleRate;

    if (memo.attackMs != limiterAttackMs || rateChanged)
    {
        memo.attackMs = limiterAttackMs;
        memo.attackCoefficient = limiterCoefficient (limiterAttackMs, sampleRate);
    }

    if (memo.releaseMs != releaseMs || rateChanged)
    {
        memo.releaseMs = releaseMs;
        memo.releaseCoefficient = limiterCoefficient (releaseMs, sampleRate);
    }
}

void CDSP::DoProcess (double inLeft, double inRight, double* outLeft, double* outRight,
                      double sampleRate, double main, double warmth, double output, double monitor,
                      bool isMono) noexcept
{
    updateControls (sampleRate, main, warmth, output);

    const double input[numChannels] = { kaver::flushToNormal (inLeft), kaver::flushToNormal (inRight) };

    // Equaliser and band split, per channel, also in mono.
    double bandSample[numBands][numChannels];
    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto equalised = eq[channel][1].process (eq[channel][0].process (input[channel]));

        auto* sections = split[channel];
        const auto lowBand = sections[1].process (sections[0].process (equalised, cache.lowSplit, antiDenormal),
                                                  cache.lowSplit, antiDenormal);
        const auto aboveLow = equalised - lowBand;
        const auto middleBand = sections[3].process (sections[2].process (aboveLow, cache.middleSplit, antiDenormal),
                                                     cache.middleSplit, antiDenormal);

        bandSample[low][channel] = lowBand * cache.mainGain;
        bandSample[middle][channel] = middleBand * cache.mainGain;
        bandSample[high][channel] = (aboveLow - middleBand) * cache.mainGain;
    }

    if (sampleRate != windowSampleRate || bands[0].window.empty())
        rebuildWindows (sampleRate);

    const auto length = static_cast<double> (bands[0].window.size());
    double lowReleaseMs = 0;

    for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
    {
        auto& band = bands[bandIndex];
        auto* sample = bandSample[bandIndex];
        const auto peak = std::max (std::abs (sample[0]), std::abs (sample[1]));
        const auto peakSquared = peak * peak;

        auto& slot = band.window[static_cast<size_t> (windowIndex)];
        band.windowSum = std::max (0.0, band.windowSum - slot) + peakSquared;
        slot = peakSquared;
        const auto rms = std::sqrt (band.windowSum / length);

        const auto releaseMs = bandReleaseMs (maximumReleaseMs[bandIndex], peak, rms);
        if (bandIndex == low)
            lowReleaseMs = releaseMs;

        const auto previous = band.envelope;
        const auto coefficient = previous < peak ? cache.attackCoefficient
                                                 : kaver::smoothingCoefficient (releaseMs, sampleRate);
        const auto envelope = peak + coefficient * (previous - peak);
        if (bandIndex == low)
            meterLevel = envelope;
        band.envelope = envelope + envelopeOffset;

        const auto gain = bandGain (band.envelope);
        sample[0] *= gain;
        if (! isMono)
            sample[1] *= gain;
    }

    if (++windowIndex >= static_cast<int> (length))
        windowIndex = 0;

    double sum[numChannels];
    for (int channel = 0; channel < numChannels; ++channel)
        sum[channel] = kaver::flushToNormal ((bandSample[low][channel] + bandSample[middle][channel])
                                             + bandSample[high][channel]);

    const auto reductionLeft = LimiterGainComputer::gainReductionDb (sum[0]);
    const auto reduction = isMono ? reductionLeft : std::max (reductionLeft, LimiterGainComputer::gainReductionDb (sum[1]));

    const int processedChannels = isMono ? 1 : 2;
    double limiterGain[numChannels] = { 1.0, 1.0 };

    // At rest (nothing to reduce, memories at 0) the detectors stay at 0 whatever their
    // coefficients, and the gain is exactly 1: the coefficients are then made when next needed.
    const auto atRest = [this, processedChannels]
    {
        for (int channel = 0; channel < processedChannels; ++channel)
            if (kaver::flushToNormal (limiterState[channel].releasePeakDb) != 0
                || kaver::flushToNormal (limiterState[channel].smoothedReductionDb) != 0)
                return false;
        return true;
    };

    if (reduction != 0 || ! atRest())
    {
        updateLimiterCoefficients (limiterReleasePerBandReleaseMs * lowReleaseMs, sampleRate);
        const auto attack = coefficientMemo.attackCoefficient;
        const auto release = coefficientMemo.releaseCoefficient;

        for (int channel = 0; channel < processedChannels; ++channel)
        {
            auto& state = limiterState[channel];
            const auto previousPeak = kaver::flushToNormal (state.releasePeakDb);
            const auto previousReduction = kaver::flushToNormal (state.smoothedReductionDb);

            const auto releasePeak = std::max (reduction, release * previousPeak + (1 - release) * reduction);
            const auto smoothed = attack * previousReduction + (1 - attack) * releasePeak;
            state.releasePeakDb = kaver::flushToNormal (releasePeak);
            state.smoothedReductionDb = kaver::flushToNormal (smoothed);
        }

        // Both detectors see the same reduction, so in stereo they usually hold the same value.
        limiterGain[0] = decibelsToGain (-limiterState[0].smoothedReductionDb);
        if (processedChannels == 2)
            limiterGain[1] = limiterState[1].smoothedReductionDb == limiterState[0].smoothedReductionDb
                                 ? limiterGain[0]
                                 : decibelsToGain (-limiterState[1].smoothedReductionDb);
    }

    double result[numChannels] = {};
    for (int channel = 0; channel < processedChannels; ++channel)
    {
        const auto limited = sum[channel] * limiterGain[channel];
        result[channel] = monitor != 0 ? limited / cache.mainGain : limited * cache.outputGain;
    }

    if (isMono)
        limiterState[1] = {};

    *outLeft = result[0];
    if (! isMono)
        *outRight = result[1];
}
} // namespace vintrel
