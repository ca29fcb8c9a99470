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

    // The release a band takes when its peak lies below its RMS level.
    double longestReleaseMs (int band) noexcept { return 1 + maximumReleaseMs[band]; }

    // 1 ms .. 1 + maximum: short where the peak stands well above the RMS, long for dense material.
    double bandReleaseMs (int band, double peak, double rms) noexcept
    {
        if (peak + peakEpsilon < rms + peakEpsilon)
            return longestReleaseMs (band);
        return 1 + maximumReleaseMs[band] * (rms + peakEpsilon) / (peak + peakEpsilon);
    }

    // Above full scale a band is compressed 30:1 in linear amplitude.
    double bandGain (double envelope) noexcept
    {
        return envelope > 1.0 ? (1 + (envelope - 1) / compressionRatio) / envelope : 1.0;
    }

    // 10^(-reduction / 20); no reduction is a gain of exactly 1, as exp (-0) gives.
    double limiterGain (double smoothedReductionDb) noexcept
    {
        return smoothedReductionDb != 0 ? decibelsToGain (-smoothedReductionDb) : 1.0;
    }
} // namespace

void CDSP::DoProcess (double inLeft, double inRight, double* outLeft, double* outRight,
                      double sampleRate, double main, double warmth, double output, double monitor,
                      bool isMono) noexcept
{
    const Controls controls { main, warmth, output, monitor };
    processBlock (&inLeft, &inRight, outLeft, outRight, 1, sampleRate, &controls, isMono);
}

void CDSP::processBlock (const double* inLeft, const double* inRight, double* outLeft, double* outRight,
                         int numSamples, double sampleRate, const Controls* controls, bool isMono) noexcept
{
    for (int start = 0; start < numSamples; start += passLength)
        processRun (inLeft + start, inRight + start, outLeft + start, outRight + start,
                    std::min (passLength, numSamples - start), sampleRate, controls + start, isMono);
}

void CDSP::processRun (const double* inLeft, const double* inRight, double* outLeft, double* outRight,
                       int numSamples, double sampleRate, const Controls* controls, bool isMono) noexcept
{
    updateRate (sampleRate);
    gainPass (controls, numSamples);
    filterPass (inLeft, inRight, numSamples, sampleRate, controls);
    windowPass (numSamples);
    releaseCoefficientPass (numSamples, sampleRate);
    envelopePass (numSamples, isMono);
    limiterPass (numSamples, sampleRate, isMono);
    outputPass (outLeft, outRight, numSamples, controls, isMono);
}

void CDSP::updateRate (double sampleRate) noexcept
{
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
        for (int band = 0; band < numBands; ++band)
            cache.longestReleaseCoefficient[band] = kaver::smoothingCoefficient (longestReleaseMs (band), sampleRate);
    }

    if (sampleRate != windowSampleRate || bands[0].window.empty())
        rebuildWindows (sampleRate);
}

// As a new engine: the memories of the filters, envelopes and limiter cleared. The windows are
// remade anyway at the first sample at the new rate.
void CDSP::startAfresh() noexcept
{
    for (auto& section : eq)
        section.clearMemories();

    for (auto& section : split)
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

void CDSP::gainPass (const Controls* controls, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        if (controls[i].main != cache.main)
        {
            cache.main = controls[i].main;
            cache.mainGain = std::exp (cache.main * maximumDriveDb / 20 * ln10);
        }
        run.mainGain[i] = cache.mainGain;

        if (controls[i].output != cache.output)
        {
            cache.output = controls[i].output;
            cache.outputGain = std::exp ((cache.output * outputRangeDb - outputRangeDb) / 20 * ln10);
        }
        run.outputGain[i] = cache.outputGain;
    }
}

void CDSP::updateEqualiser (double warmth, double sampleRate) noexcept
{
    if (warmth == cache.warmth && sampleRate == cache.equaliserSampleRate)
        return;

    cache.warmth = warmth;
    cache.equaliserSampleRate = sampleRate;
    const auto design = WarmthEqualiserDesign::design (warmth, sampleRate);
    eq[0].setCoefficients (design.lowBoost);
    eq[1].setCoefficients (design.presenceCut);
}

// The equaliser's coefficients follow the warmth sample by sample; the filters run through each
// stretch of unchanged warmth in one loop.
void CDSP::filterPass (const double* inLeft, const double* inRight, int numSamples, double sampleRate,
                       const Controls* controls) noexcept
{
    for (int begin = 0; begin < numSamples;)
    {
        const auto warmth = controls[begin].warmth;
        updateEqualiser (warmth, sampleRate);

        auto end = begin + 1;
        while (end < numSamples && controls[end].warmth == warmth)
            ++end;

        filterStretch (inLeft, inRight, begin, end);
        begin = end;
    }
}

// Equaliser, band split and drive, both channels side by side (also in mono).
void CDSP::filterStretch (const double* inLeft, const double* inRight, int begin, int end) noexcept
{
    auto lowBoost = eq[0], presenceCut = eq[1];
    auto low1 = split[0], low2 = split[1], middle1 = split[2], middle2 = split[3];
    const auto lowCoefficient = bothChannels (cache.lowSplit);
    const auto middleCoefficient = bothChannels (cache.middleSplit);
    const auto offset = bothChannels (antiDenormal);

    for (int i = begin; i < end; ++i)
    {
        const auto input = flushToNormal (SamplePair { inLeft[i], inRight[i] });
        const auto equalised = presenceCut.process (lowBoost.process (input));

        const auto lowBand = low2.process (low1.process (equalised, lowCoefficient, offset), lowCoefficient, offset);
        const auto aboveLow = equalised - lowBand;
        const auto middleBand = middle2.process (middle1.process (aboveLow, middleCoefficient, offset),
                                                 middleCoefficient, offset);

        const auto drive = bothChannels (run.mainGain[i]);
        run.band[low][i] = lowBand * drive;
        run.band[middle][i] = middleBand * drive;
        run.band[high][i] = (aboveLow - middleBand) * drive;
    }

    eq[0] = lowBoost;
    eq[1] = presenceCut;
    split[0] = low1;
    split[1] = low2;
    split[2] = middle1;
    split[3] = middle2;
}

// Linked peaks, the running sums over the last 300 ms and from them each band's release time.
void CDSP::windowPass (int numSamples) noexcept
{
    const auto length = bands[0].window.size();
    const auto lengthValue = static_cast<double> (length);
    auto index = static_cast<size_t> (windowIndex);

    for (int i = 0; i < numSamples; ++i)
    {
        for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
        {
            auto& band = bands[bandIndex];
            const auto sample = run.band[bandIndex][i];
            const auto peak = std::max (std::abs (sample[0]), std::abs (sample[1]));
            const auto peakSquared = peak * peak;

            auto& slot = band.window[index];
            band.windowSum = std::max (0.0, band.windowSum - slot) + peakSquared;
            slot = peakSquared;
            const auto rms = std::sqrt (band.windowSum / lengthValue);

            run.peak[bandIndex][i] = peak;
            run.releaseMs[bandIndex][i] = bandReleaseMs (bandIndex, peak, rms);
        }

        if (++index >= length)
            index = 0;
    }

    windowIndex = static_cast<int> (index);
}

// A band whose peak stays below its RMS keeps the same, longest release: its coefficient is made
// once per rate. The others are made for every sample, needed or not, so that no envelope waits
// for one.
void CDSP::releaseCoefficientPass (int numSamples, double sampleRate) noexcept
{
    for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
    {
        const auto longestMs = longestReleaseMs (bandIndex);
        const auto longestCoefficient = cache.longestReleaseCoefficient[bandIndex];
        const auto* releaseMs = run.releaseMs[bandIndex];
        auto* coefficient = run.releaseCoefficient[bandIndex];

        for (int i = 0; i < numSamples; ++i)
            coefficient[i] = releaseMs[i] == longestMs ? longestCoefficient
                                                       : kaver::smoothingCoefficient (releaseMs[i], sampleRate);
    }
}

// Envelopes and band compressors, then the bands added back together.
void CDSP::envelopePass (int numSamples, bool isMono) noexcept
{
    double envelope[numBands];
    for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
        envelope[bandIndex] = bands[bandIndex].envelope;
    auto meter = meterLevel;

    for (int i = 0; i < numSamples; ++i)
    {
        for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
        {
            const auto peak = run.peak[bandIndex][i];
            const auto previous = envelope[bandIndex];
            const auto coefficient = previous < peak ? cache.attackCoefficient : run.releaseCoefficient[bandIndex][i];
            const auto next = peak + coefficient * (previous - peak);
            if (bandIndex == low)
                meter = next;
            envelope[bandIndex] = next + envelopeOffset;

            const auto gain = bandGain (envelope[bandIndex]);
            run.band[bandIndex][i] *= SamplePair { gain, isMono ? 1.0 : gain };
        }

        run.sum[i] = flushToNormal ((run.band[low][i] + run.band[middle][i]) + run.band[high][i]);
    }

    for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
        bands[bandIndex].envelope = envelope[bandIndex];
    meterLevel = meter;
}

// At rest (memories at 0) the detectors stay at 0 until there is something to reduce, whatever
// their coefficients, and the gain is exactly 1.
bool CDSP::limiterAtRest (bool isMono) const noexcept
{
    const int processedChannels = isMono ? 1 : 2;
    for (int channel = 0; channel < processedChannels; ++channel)
        if (limiterState[channel].releasePeakDb != 0 || limiterState[channel].smoothedReductionDb != 0)
            return false;
    return true;
}

void CDSP::updateLimiterCoefficients (double releaseMs, double sampleRate) noexcept
{
    auto& memo = coefficientMemo;
    const bool rateChanged = memo.sampleRate != sampleRate;
    memo.sampleRate = sampleRate;

    if (memo.attackMs != limiterAttackMs || rateChanged)
    {
        memo.attackMs = limiterAttackMs;
        memo.attackCoefficient = std::exp (-1000.0 / (limiterAttackMs * sampleRate));
    }

    if (memo.releaseMs != releaseMs || rateChanged)
    {
        memo.releaseMs = releaseMs;
        memo.releaseCoefficient = std::exp (-1000.0 / (releaseMs * sampleRate));
    }
}

// The limiter's linked gain reduction and its two detectors, both channels side by side. The
// memories are stored flushed, so they are read back as they are.
void CDSP::limiterPass (int numSamples, double sampleRate, bool isMono) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto left = LimiterGainComputer::gainReductionDb (run.sum[i][0]);
        run.reductionDb[i] = isMono ? left : std::max (left, LimiterGainComputer::gainReductionDb (run.sum[i][1]));
    }

    int firstMoving = 0;
    if (limiterAtRest (isMono))
        while (firstMoving < numSamples && run.reductionDb[firstMoving] == 0)
            ++firstMoving;

    for (int i = 0; i < firstMoving; ++i)
        run.smoothedReductionDb[i] = SamplePair {};

    for (int i = firstMoving; i < numSamples; ++i)
    {
        updateLimiterCoefficients (limiterReleasePerBandReleaseMs * run.releaseMs[low][i], sampleRate);
        run.limiterRelease[i] = coefficientMemo.releaseCoefficient;
    }

    const auto attack = coefficientMemo.attackCoefficient;
    auto releasePeak = SamplePair { limiterState[0].releasePeakDb, limiterState[1].releasePeakDb };
    auto smoothed = SamplePair { limiterState[0].smoothedReductionDb, limiterState[1].smoothedReductionDb };

    for (int i = firstMoving; i < numSamples; ++i)
    {
        const auto reduction = bothChannels (run.reductionDb[i]);
        const auto release = run.limiterRelease[i];
        const auto peak = laneMax (reduction, release * releasePeak + (1 - release) * reduction);
        const auto nextSmoothed = attack * smoothed + (1 - attack) * peak;
        releasePeak = flushToNormal (peak);
        smoothed = flushToNormal (nextSmoothed);
        run.smoothedReductionDb[i] = smoothed;
    }

    limiterState[0] = { smoothed[0], releasePeak[0] };
    limiterState[1] = isMono ? LimiterChannel {} : LimiterChannel { smoothed[1], releasePeak[1] };
}

// Limiter gain and output stage. Both detectors see the same reduction, so in stereo they usually
// hold the same value and share one gain.
void CDSP::outputPass (double* outLeft, double* outRight, int numSamples, const Controls* controls,
                       bool isMono) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto smoothed = run.smoothedReductionDb[i];
        const auto leftGain = limiterGain (smoothed[0]);
        const auto rightGain = isMono || smoothed[1] == smoothed[0] ? leftGain : limiterGain (smoothed[1]);

        const auto limited = run.sum[i] * SamplePair { leftGain, rightGain };
        const auto result = controls[i].monitor != 0 ? limited / bothChannels (run.mainGain[i])
                                                     : limited * bothChannels (run.outputGain[i]);
        outLeft[i] = result[0];
        if (! isMono)
            outRight[i] = result[1];
    }
}
} // namespace vintrel
