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

    double limiterCoefficient (double timeMs, double sampleRate) noexcept
    {
        return std::exp (-1000.0 / (timeMs * sampleRate));
    }

    double limiterReleaseCoefficient (double lowBandReleaseMs, double sampleRate) noexcept
    {
        return limiterCoefficient (limiterReleasePerBandReleaseMs * lowBandReleaseMs, sampleRate);
    }

    // 10^(-reduction / 20); no reduction is a gain of exactly 1, as exp (-0) gives.
    double limiterGain (double smoothedReductionDb) noexcept
    {
        return smoothedReductionDb != 0 ? decibelsToGain (-smoothedReductionDb) : 1.0;
    }

    // Whether a peak certainly lies below the RMS level of a window sum, so that the band takes
    // its longest release, told without a square root or a division. With a = peak + epsilon,
    // squaring the comparison and leaving out the cross term gives the sufficient condition
    // length * a^2 < windowSum + length * epsilon^2, and the margin of 2^-30 covers every rounding
    // of both sides and of the square root, which are each within 2^-53.
    bool peakCertainlyBelowRms (double peak, double windowSum, double length, double lengthTimesEpsilonSquared) noexcept
    {
        constexpr double margin = 1.0 - 0x1p-30;
        const auto a = peak + peakEpsilon;
        return length * (a * a) < (windowSum + lengthTimesEpsilonSquared) * margin;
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
    equaliserPass (inLeft, inRight, numSamples, sampleRate, controls);
    splitPass (numSamples);
    windowPass (numSamples);
    releasePass();
    releaseCoefficientPass (sampleRate);
    envelopePass (numSamples);
    compressorPass (numSamples, isMono);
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
        cache.limiterAttackCoefficient = limiterCoefficient (limiterAttackMs, sampleRate);
        cache.longestLimiterReleaseCoefficient = limiterReleaseCoefficient (longestReleaseMs (low), sampleRate);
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
    auto main = cache.main, mainGain = cache.mainGain;
    auto output = cache.output, outputGain = cache.outputGain;

    for (int i = 0; i < numSamples; ++i)
    {
        if (controls[i].main != main)
        {
            main = controls[i].main;
            mainGain = std::exp (main * maximumDriveDb / 20 * ln10);
        }
        run.mainGain[i] = mainGain;

        if (controls[i].output != output)
        {
            output = controls[i].output;
            outputGain = std::exp ((output * outputRangeDb - outputRangeDb) / 20 * ln10);
        }
        run.outputGain[i] = outputGain;
    }

    cache.main = main;
    cache.mainGain = mainGain;
    cache.output = output;
    cache.outputGain = outputGain;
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
void CDSP::equaliserPass (const double* inLeft, const double* inRight, int numSamples, double sampleRate,
                          const Controls* controls) noexcept
{
    for (int begin = 0; begin < numSamples;)
    {
        const auto warmth = controls[begin].warmth;
        updateEqualiser (warmth, sampleRate);

        auto end = begin + 1;
        while (end < numSamples && controls[end].warmth == warmth)
            ++end;

        equaliseStretch (inLeft, inRight, begin, end);
        begin = end;
    }
}

// Both channels side by side, also in mono.
void CDSP::equaliseStretch (const double* inLeft, const double* inRight, int begin, int end) noexcept
{
    auto lowBoost = eq[0], presenceCut = eq[1];

    for (int i = begin; i < end; ++i)
        run.equalised[i] = presenceCut.process (lowBoost.process (flushToNormal (DoublePair { inLeft[i], inRight[i] })));

    eq[0] = lowBoost;
    eq[1] = presenceCut;
}

// Band split and drive, both channels side by side.
void CDSP::splitPass (int numSamples) noexcept
{
    auto low1 = split[0], low2 = split[1], middle1 = split[2], middle2 = split[3];
    const auto lowCoefficient = both (cache.lowSplit);
    const auto middleCoefficient = both (cache.middleSplit);
    const auto offset = both (antiDenormal);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto equalised = run.equalised[i];
        const auto lowBand = low2.process (low1.process (equalised, lowCoefficient, offset), lowCoefficient, offset);
        const auto aboveLow = equalised - lowBand;
        const auto middleBand = middle2.process (middle1.process (aboveLow, middleCoefficient, offset),
                                                 middleCoefficient, offset);

        const auto drive = both (run.mainGain[i]);
        run.band[low][i] = lowBand * drive;
        run.band[middle][i] = middleBand * drive;
        run.band[high][i] = (aboveLow - middleBand) * drive;
    }

    split[0] = low1;
    split[1] = low2;
    split[2] = middle1;
    split[3] = middle2;
}

// Linked peaks and the running sums of their squares over the last 300 ms. Each band takes its
// longest release unless its peak may lie above its RMS level; those samples are noted for the
// release pass.
void CDSP::windowPass (int numSamples) noexcept
{
    const auto length = bands[0].window.size();
    const auto lengthValue = static_cast<double> (length);
    const auto lengthTimesEpsilonSquared = lengthValue * peakEpsilon * peakEpsilon;

    double* window[numBands];
    double sum[numBands];
    for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
    {
        window[bandIndex] = bands[bandIndex].window.data();
        sum[bandIndex] = bands[bandIndex].windowSum;
        std::fill_n (run.releaseMs[bandIndex], numSamples, longestReleaseMs (bandIndex));
        std::fill_n (run.releaseCoefficient[bandIndex], numSamples, cache.longestReleaseCoefficient[bandIndex]);
        run.releaseWork[bandIndex].count = 0;
    }
    std::fill_n (run.limiterRelease, numSamples, cache.longestLimiterReleaseCoefficient);
    auto index = static_cast<size_t> (windowIndex);

    for (int i = 0; i < numSamples; ++i)
    {
        for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
        {
            const auto sample = run.band[bandIndex][i];
            const auto peak = std::max (std::abs (sample[0]), std::abs (sample[1]));
            const auto peakSquared = peak * peak;

            sum[bandIndex] = std::max (0.0, sum[bandIndex] - window[bandIndex][index]) + peakSquared;
            window[bandIndex][index] = peakSquared;
            run.peak[bandIndex][i] = peak;
            run.windowSum[bandIndex][i] = sum[bandIndex];
            run.releaseWork[bandIndex].note (i, ! peakCertainlyBelowRms (peak, sum[bandIndex], lengthValue,
                                                                         lengthTimesEpsilonSquared));
        }

        if (++index >= length)
            index = 0;
    }

    for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
        bands[bandIndex].windowSum = sum[bandIndex];
    windowIndex = static_cast<int> (index);
}

// Each band's release, 1 ms .. 1 + maximum: short where the peak stands well above the RMS level,
// long for dense material. Two samples at a time, both forms made and one chosen; a release that
// is not the longest is noted for its coefficient.
void CDSP::releasePass() noexcept
{
    const auto length = static_cast<double> (bands[0].window.size());

    for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
    {
        const auto* peak = run.peak[bandIndex];
        const auto* windowSum = run.windowSum[bandIndex];
        auto* releaseMs = run.releaseMs[bandIndex];
        const auto longestMs = longestReleaseMs (bandIndex);
        auto& coefficientWork = run.coefficientWork[bandIndex];
        coefficientWork.count = 0;

        run.releaseWork[bandIndex].inPairs ([&] (int i, int j)
        {
            const auto pairPeak = DoublePair { peak[i], peak[j] };
            const auto rms = squareRoot (DoublePair { windowSum[i], windowSum[j] } / length);
            const auto scaled = 1 + maximumReleaseMs[bandIndex] * (rms + peakEpsilon) / (pairPeak + peakEpsilon);
            const auto release = pairPeak + peakEpsilon < rms + peakEpsilon ? both (longestMs) : scaled;
            releaseMs[i] = release[0];
            releaseMs[j] = release[1];
            coefficientWork.note (i, release[0] != longestMs);
            if (j != i)
                coefficientWork.note (j, release[1] != longestMs);
        });
    }
}

// The longest release's coefficient is made once per rate; the others for every sample that has
// one, needed or not, so that no envelope waits for one.
void CDSP::releaseCoefficientPass (double sampleRate) noexcept
{
    for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
    {
        const auto* releaseMs = run.releaseMs[bandIndex];
        auto* coefficient = run.releaseCoefficient[bandIndex];
        run.coefficientWork[bandIndex].forEach ([=] (int i)
        {
            coefficient[i] = kaver::smoothingCoefficient (releaseMs[i], sampleRate);
        });
    }
}

// Envelopes; those above full scale are noted for the band compressors.
void CDSP::envelopePass (int numSamples) noexcept
{
    double envelope[numBands];
    for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
    {
        envelope[bandIndex] = bands[bandIndex].envelope;
        std::fill_n (run.bandGain[bandIndex], numSamples, 1.0);
        run.compressorWork[bandIndex].count = 0;
    }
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
            run.envelope[bandIndex][i] = envelope[bandIndex];
            run.compressorWork[bandIndex].note (i, envelope[bandIndex] > 1.0);
        }
    }

    for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
        bands[bandIndex].envelope = envelope[bandIndex];
    meterLevel = meter;
}

// Above full scale a band is compressed 30:1 in linear amplitude; in mono the right channel is
// left as it is. Then the bands are added back together, and the sums at the limiter's knee or
// above are noted for the limiter.
void CDSP::compressorPass (int numSamples, bool isMono) noexcept
{
    for (int bandIndex = 0; bandIndex < numBands; ++bandIndex)
    {
        const auto* envelope = run.envelope[bandIndex];
        auto* gain = run.bandGain[bandIndex];
        run.compressorWork[bandIndex].inPairs ([envelope, gain] (int i, int j)
        {
            const auto overFullScale = DoublePair { envelope[i], envelope[j] };
            const auto compressed = (1 + (overFullScale - 1) / compressionRatio) / overFullScale;
            gain[i] = compressed[0];
            gain[j] = compressed[1];
        });
    }

    const auto compressed = [this, isMono] (int bandIndex, int i)
    {
        const auto gain = run.bandGain[bandIndex][i];
        return run.band[bandIndex][i] * DoublePair { gain, isMono ? 1.0 : gain };
    };

    for (int channel = 0; channel < numChannels; ++channel)
    {
        std::fill_n (run.channelReductionDb[channel], numSamples, 0.0);
        run.levelWork[channel].count = 0;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto sum = flushToNormal ((compressed (low, i) + compressed (middle, i)) + compressed (high, i));
        run.sum[i] = sum;
        for (int channel = 0; channel < numChannels; ++channel)
            run.levelWork[channel].note (i, ! LimiterGainComputer::reducesNothing (sum[channel]));
    }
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

// The limiter's linked gain reduction and its two detectors, both channels side by side. The
// memories are stored flushed, so they are read back as they are.
void CDSP::limiterPass (int numSamples, double sampleRate, bool isMono) noexcept
{
    const int processedChannels = isMono ? 1 : 2;
    for (int channel = 0; channel < processedChannels; ++channel)
    {
        const auto& work = run.levelWork[channel];
        auto* reduction = run.channelReductionDb[channel];

        // The logarithms first, in a loop of their own, so that the calls overlap.
        work.forEach ([this, channel] (int i) { run.log10Magnitude[i] = std::log10 (std::abs (run.sum[i][channel])); });

        work.inPairs ([this, reduction] (int i, int j)
        {
            const auto pair = LimiterGainComputer::gainReductionDb (DoublePair { run.log10Magnitude[i], run.log10Magnitude[j] });
            reduction[i] = pair[0];
            reduction[j] = pair[1];
        });
    }

    for (int i = 0; i < numSamples; ++i)
        run.reductionDb[i] = isMono ? run.channelReductionDb[0][i]
                                    : std::max (run.channelReductionDb[0][i], run.channelReductionDb[1][i]);

    int firstMoving = 0;
    if (limiterAtRest (isMono))
        while (firstMoving < numSamples && run.reductionDb[firstMoving] == 0)
            ++firstMoving;

    for (int i = 0; i < firstMoving; ++i)
        run.smoothedReductionDb[i] = DoublePair {};

    // The low band's release sets the limiter's: where it is not the longest, the coefficient is
    // made, from the first sample at which the detectors move.
    run.coefficientWork[low].forEach ([this, firstMoving, sampleRate] (int i)
    {
        if (i >= firstMoving)
            run.limiterRelease[i] = limiterReleaseCoefficient (run.releaseMs[low][i], sampleRate);
    });

    const auto attack = cache.limiterAttackCoefficient;
    auto releasePeak = DoublePair { limiterState[0].releasePeakDb, limiterState[1].releasePeakDb };
    auto smoothed = DoublePair { limiterState[0].smoothedReductionDb, limiterState[1].smoothedReductionDb };

    for (int i = firstMoving; i < numSamples; ++i)
    {
        const auto reduction = both (run.reductionDb[i]);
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

        const auto limited = run.sum[i] * DoublePair { leftGain, rightGain };
        const auto result = controls[i].monitor != 0 ? limited / both (run.mainGain[i])
                                                     : limited * both (run.outputGain[i]);
        outLeft[i] = result[0];
        if (! isMono)
            outRight[i] = result[1];
    }
}
} // namespace vintrel
