#include "DSP.h"

#include "dsp/BandSplitDesign.h"
#include "dsp/LimiterGainComputer.h"
#include "dsp/WarmthEqualiserDesign.h"
#include "shared/dsp/Flush.h"
#include "shared/dsp/SmoothingCoefficient.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

    // The largest level at which the band split may leave out its feedback term: over a chunk of
    // up to 64 samples, with coefficients of at most 2, its memories grow at most 2^29-fold, so
    // every difference stays finite.
    constexpr double largestQuickSplitLevel = 0x1p990;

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

    // 10^(-reduction / 20); no reduction is a gain of exactly 1, as exp (-0) gives.
    double limiterGain (double smoothedReductionDb) noexcept
    {
        return smoothedReductionDb != 0 ? decibelsToGain (-smoothedReductionDb) : 1.0;
    }

    // The band detectors' pairs: low and middle side by side, and the high band in both lanes.
    enum DetectorPair { lowAndMiddle, highOnly };
    constexpr int usedLanes[2] = { 3, 1 };

    constexpr DoublePair pairMaximumReleaseMs[2] = { { maximumReleaseMs[CDSP::low], maximumReleaseMs[CDSP::middle] },
                                                     { maximumReleaseMs[CDSP::high], maximumReleaseMs[CDSP::high] } };
    constexpr DoublePair pairLongestReleaseMs[2] = { 1 + pairMaximumReleaseMs[lowAndMiddle],
                                                     1 + pairMaximumReleaseMs[highOnly] };

    // Whether each lane's peak certainly lies below the RMS level of its window sum, so that the
    // band takes its longest release, told without a square root or a division. With
    // a = peak + epsilon, squaring the comparison and leaving out the cross term gives the
    // sufficient condition length * a^2 < windowSum + length * epsilon^2, and the margin of 2^-30
    // covers every rounding of both sides and of the square root, which are each within 2^-53.
    int lanesCertainlyBelowRms (DoublePair peak, DoublePair windowSum, DoublePair length,
                                DoublePair lengthTimesEpsilonSquared) noexcept
    {
        constexpr double margin = 1.0 - 0x1p-30;
        const auto a = peak + peakEpsilon;
        return laneBits (length * (a * a) < (windowSum + lengthTimesEpsilonSquared) * margin);
    }

    // A band gain for both channels; in mono the right channel is left as it is.
    DoublePair channelGains (double gain, bool isMono) noexcept
    {
        return DoublePair { gain, isMono ? 1.0 : gain };
    }

    // Above full scale a band is compressed 30:1 in linear amplitude.
    DoublePair bandGains (DoublePair envelope) noexcept
    {
        return envelope > 1.0 ? (1 + (envelope - 1) / compressionRatio) / envelope : both (1.0);
    }
} // namespace

void CDSP::DoProcess (double inLeft, double inRight, double* outLeft, double* outRight,
                      double sampleRate, double main, double warmth, double output, double monitor,
                      bool isMono) noexcept
{
    processStretch (&inLeft, &inRight, outLeft, outRight, 1, sampleRate, { main, warmth, output, monitor }, isMono);
}

void CDSP::processBlock (const double* inLeft, const double* inRight, double* outLeft, double* outRight,
                         int numSamples, double sampleRate, const Controls* controls, bool isMono) noexcept
{
    // Controls with the same bits give the same gains and coefficients.
    const auto sameControls = [] (const Controls& a, const Controls& b)
    {
        return std::memcmp (&a, &b, sizeof (Controls)) == 0;
    };

    for (int begin = 0; begin < numSamples;)
    {
        auto end = begin + 1;
        while (end < numSamples && sameControls (controls[end], controls[begin]))
            ++end;

        processStretch (inLeft + begin, inRight + begin, outLeft + begin, outRight + begin, end - begin, sampleRate,
                        controls[begin], isMono);
        begin = end;
    }
}

void CDSP::processStretch (const double* inLeft, const double* inRight, double* outLeft, double* outRight,
                           int numSamples, double sampleRate, const Controls& controls, bool isMono) noexcept
{
    if (numSamples < 1)
        return;

    updateRate (sampleRate);
    applyControls (controls, sampleRate);

    for (int begin = 0; begin < numSamples; begin += chunkLength)
        processChunk (inLeft + begin, inRight + begin, outLeft + begin, outRight + begin,
                      std::min (chunkLength, numSamples - begin), isMono);

    if (isMono)
        limiterState[1] = {};
}

void CDSP::updateRate (double sampleRate) noexcept
{
    if (sampleRate != rate.sampleRate)
    {
        const bool lowRate = BandSplitDesign::isLowRate (sampleRate);
        if (lowRate != splitAtLowRate)
        {
            splitAtLowRate = lowRate;
            startAfresh();
        }

        rate.sampleRate = sampleRate;
        rate.lowSplit = BandSplitDesign::coefficient (BandSplitDesign::lowNumerator, sampleRate);
        rate.middleSplit = BandSplitDesign::coefficient (BandSplitDesign::middleNumerator, sampleRate);
        rate.attackCoefficient = kaver::smoothingCoefficient (attackMs, sampleRate);
        for (int band = 0; band < numBands; ++band)
            rate.longestReleaseCoefficient[band] = kaver::smoothingCoefficient (longestReleaseMs (band), sampleRate);
        rate.limiterAttackCoefficient = limiterCoefficient (limiterAttackMs, sampleRate);
        rate.longestLimiterReleaseCoefficient = limiterCoefficient (limiterReleasePerBandReleaseMs * longestReleaseMs (low),
                                                                    sampleRate);
        limiterReleaseMemo = {};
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

void CDSP::applyControls (const Controls& controls, double sampleRate) noexcept
{
    auto& constants = controlConstants;
    if (controls.main != constants.main)
    {
        constants.main = controls.main;
        constants.mainGain = std::exp (controls.main * maximumDriveDb / 20 * ln10);
    }

    if (controls.output != constants.output)
    {
        constants.output = controls.output;
        constants.outputGain = std::exp ((controls.output * outputRangeDb - outputRangeDb) / 20 * ln10);
    }

    if (controls.warmth != constants.warmth || sampleRate != constants.equaliserSampleRate)
    {
        constants.warmth = controls.warmth;
        constants.equaliserSampleRate = sampleRate;
        const auto design = WarmthEqualiserDesign::design (controls.warmth, sampleRate);
        eq[0].setCoefficients (design.lowBoost);
        eq[1].setCoefficients (design.presenceCut);
    }

    constants.isMonitoring = controls.monitor != 0;
}

void CDSP::processChunk (const double* inLeft, const double* inRight, double* outLeft, double* outRight,
                         int numSamples, bool isMono) noexcept
{
    if (! equaliseQuickly (inLeft, inRight, numSamples))
    {
        equaliseExactly (inLeft, inRight, numSamples);
        splitExactly (numSamples);
    }
    else if (splitCanSkipFeedback (numSamples))
    {
        splitQuickly (numSamples);
    }
    else
    {
        splitExactly (numSamples);
    }

    windowPass (numSamples);
    releasePass();
    envelopePass (numSamples, isMono);

    const bool isLimiting = ! limiterAtRest (isMono) || chunk.levelWork[0].count > 0 || chunk.levelWork[1].count > 0;
    if (isLimiting)
        limiterPass (numSamples, isMono);
    outputPass (outLeft, outRight, numSamples, isMono, isLimiting);
}

// Both equaliser sections without their flushes, the presence cut one sample behind the low boost
// so that the two recursions overlap. Where a result turns out infinite or NaN, or too large for
// the split's shortcut, the state stays as it was and the answer is false.
bool CDSP::equaliseQuickly (const double* inLeft, const double* inRight, int numSamples) noexcept
{
    auto lowBoost = eq[0], presenceCut = eq[1];
    const auto input = [inLeft, inRight] (int i) { return flushToNormal (DoublePair { inLeft[i], inRight[i] }); };

    // Sums of the results: a sum of finite values that still overflows only sends the chunk the
    // exact way.
    auto boostedTotal = DoublePair {}, equalisedSizeTotal = DoublePair {};
    const auto equalise = [&] (DoublePair boosted, int i)
    {
        boostedTotal += boosted;
        const auto equalised = presenceCut.processUnflushed (boosted);
        chunk.equalised[i] = equalised;
        equalisedSizeTotal += magnitude (equalised);
    };

    auto boosted = lowBoost.processUnflushed (input (0));
    for (int i = 1; i < numSamples; ++i)
    {
        equalise (boosted, i - 1);
        boosted = lowBoost.processUnflushed (input (i));
    }
    equalise (boosted, numSamples - 1);

    if (laneBits ((magnitude (boostedTotal) <= DBL_MAX) & (equalisedSizeTotal <= largestQuickSplitLevel)) != 3)
        return false;

    eq[0] = lowBoost;
    eq[1] = presenceCut;
    return true;
}

// Both channels side by side, also in mono.
void CDSP::equaliseExactly (const double* inLeft, const double* inRight, int numSamples) noexcept
{
    auto lowBoost = eq[0], presenceCut = eq[1];

    for (int i = 0; i < numSamples; ++i)
        chunk.equalised[i] = presenceCut.process (lowBoost.process (flushToNormal (DoublePair { inLeft[i], inRight[i] })));

    eq[0] = lowBoost;
    eq[1] = presenceCut;
}

// The split may leave out its feedback term when that term is certainly a zero throughout the
// chunk: feedback 0, an anti-denormal offset that is not 0, coefficients within 0 ... 2, and every
// memory and every equalised sample (see equaliseQuickly) at most largestQuickSplitLevel in size.
bool CDSP::splitCanSkipFeedback (int numSamples) const noexcept
{
    static_assert (chunkLength <= 64, "the growth bound of largestQuickSplitLevel holds for 64 samples");

    const auto within = [] (double value, double lowest, double highest) { return value >= lowest && value <= highest; };
    auto largestMemory = DoublePair {};
    for (const auto& section : split)
    {
        if (section.fb != 0)
            return false;
        largestMemory = laneMax (laneMax (largestMemory, magnitude (section.buf0)), magnitude (section.buf1));
    }

    return numSamples <= chunkLength && antiDenormal != 0 && std::abs (antiDenormal) <= largestQuickSplitLevel
           && within (rate.lowSplit, 0, 2) && within (rate.middleSplit, 0, 2)
           && laneBits (largestMemory <= largestQuickSplitLevel) == 3;
}

// Band split and drive, both channels side by side. Each section works one sample behind the one
// before it, so that in a step the four recursions work on four samples and overlap.
void CDSP::splitQuickly (int numSamples) noexcept
{
    auto low1 = split[0], low2 = split[1], middle1 = split[2], middle2 = split[3];
    const auto lowCoefficient = both (rate.lowSplit);
    const auto middleCoefficient = both (rate.middleSplit);
    const auto offset = both (antiDenormal);
    const auto drive = both (controlConstants.mainGain);
    const auto* equalised = chunk.equalised;
    auto* lowBand = chunk.band[low];
    auto* middleBand = chunk.band[middle];
    auto* highBand = chunk.band[high];

    DoublePair lowHalf {}, aboveLow {}, middleHalf {}, aboveLowBefore {};
    const auto step = [&] (int i, bool first, bool second, bool third, bool fourth)
    {
        if (fourth)
        {
            const auto middleOut = middle2.processWithoutFeedback (middleHalf, middleCoefficient, offset);
            middleBand[i - 3] = middleOut * drive;
            highBand[i - 3] = (aboveLowBefore - middleOut) * drive;
        }
        if (third)
        {
            middleHalf = middle1.processWithoutFeedback (aboveLow, middleCoefficient, offset);
            aboveLowBefore = aboveLow;
        }
        if (second)
        {
            const auto lowOut = low2.processWithoutFeedback (lowHalf, lowCoefficient, offset);
            lowBand[i - 1] = lowOut * drive;
            aboveLow = equalised[i - 1] - lowOut;
        }
        if (first)
            lowHalf = low1.processWithoutFeedback (equalised[i], lowCoefficient, offset);
    };

    constexpr int lag = 3;
    const auto inChunk = [numSamples] (int i) { return i >= 0 && i < numSamples; };
    for (int i = 0; i < numSamples + lag; ++i)
    {
        if (i >= lag && i < numSamples)
            step (i, true, true, true, true);
        else
            step (i, inChunk (i), inChunk (i - 1), inChunk (i - 2), inChunk (i - 3));
    }

    split[0] = low1;
    split[1] = low2;
    split[2] = middle1;
    split[3] = middle2;
}

void CDSP::splitExactly (int numSamples) noexcept
{
    auto low1 = split[0], low2 = split[1], middle1 = split[2], middle2 = split[3];
    const auto lowCoefficient = both (rate.lowSplit);
    const auto middleCoefficient = both (rate.middleSplit);
    const auto offset = both (antiDenormal);
    const auto drive = both (controlConstants.mainGain);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto equalised = chunk.equalised[i];
        const auto lowBand = low2.process (low1.process (equalised, lowCoefficient, offset), lowCoefficient, offset);
        const auto aboveLow = equalised - lowBand;
        const auto middleBand = middle2.process (middle1.process (aboveLow, middleCoefficient, offset),
                                                 middleCoefficient, offset);

        chunk.band[low][i] = lowBand * drive;
        chunk.band[middle][i] = middleBand * drive;
        chunk.band[high][i] = (aboveLow - middleBand) * drive;
    }

    split[0] = low1;
    split[1] = low2;
    split[2] = middle1;
    split[3] = middle2;
}

// Linked peaks and the running sums of their squares over the last 300 ms. A band takes its
// longest release unless its peak may lie above its RMS level; those samples are noted for the
// release pass.
void CDSP::windowPass (int numSamples) noexcept
{
    const auto windowSize = bands[0].window.size();
    const auto length = both (static_cast<double> (windowSize));
    const auto lengthTimesEpsilonSquared = length * peakEpsilon * peakEpsilon;
    auto* lowWindow = bands[low].window.data();
    auto* middleWindow = bands[middle].window.data();
    auto* highWindow = bands[high].window.data();

    auto lowAndMiddleSum = DoublePair { bands[low].windowSum, bands[middle].windowSum };
    auto highSum = both (bands[high].windowSum);
    const DoublePair longestCoefficient[2] = {
        { rate.longestReleaseCoefficient[low], rate.longestReleaseCoefficient[middle] },
        both (rate.longestReleaseCoefficient[high]) };
    auto& lowAndMiddleWork = chunk.releaseWork[lowAndMiddle];
    auto& highWork = chunk.releaseWork[highOnly];
    lowAndMiddleWork.count = highWork.count = 0;
    auto index = static_cast<size_t> (windowIndex);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto lowBand = chunk.band[low][i], middleBand = chunk.band[middle][i], highBand = chunk.band[high][i];

        // The larger magnitude of the two channels.
        const auto lowAndMiddlePeak = laneMax (magnitude (firstLanes (lowBand, middleBand)),
                                               magnitude (secondLanes (lowBand, middleBand)));
        const auto highMagnitude = magnitude (highBand);
        const auto highPeak = both (std::max (highMagnitude[0], highMagnitude[1]));

        const auto lowAndMiddleSquare = lowAndMiddlePeak * lowAndMiddlePeak;
        const auto highSquare = highPeak * highPeak;
        lowAndMiddleSum = laneMax (DoublePair {}, lowAndMiddleSum - DoublePair { lowWindow[index], middleWindow[index] })
                          + lowAndMiddleSquare;
        highSum = laneMax (DoublePair {}, highSum - both (highWindow[index])) + highSquare;
        lowWindow[index] = lowAndMiddleSquare[0];
        middleWindow[index] = lowAndMiddleSquare[1];
        highWindow[index] = highSquare[0];
        if (++index >= windowSize)
            index = 0;

        chunk.peak[lowAndMiddle][i] = lowAndMiddlePeak;
        chunk.peak[highOnly][i] = highPeak;
        chunk.windowSum[lowAndMiddle][i] = lowAndMiddleSum;
        chunk.windowSum[highOnly][i] = highSum;
        chunk.releaseCoefficient[lowAndMiddle][i] = longestCoefficient[lowAndMiddle];
        chunk.releaseCoefficient[highOnly][i] = longestCoefficient[highOnly];

        lowAndMiddleWork.note (i, lanesCertainlyBelowRms (lowAndMiddlePeak, lowAndMiddleSum, length, lengthTimesEpsilonSquared)
                                      != usedLanes[lowAndMiddle]);
        highWork.note (i, (lanesCertainlyBelowRms (highPeak, highSum, length, lengthTimesEpsilonSquared) & 1) == 0);
    }

    bands[low].windowSum = lowAndMiddleSum[0];
    bands[middle].windowSum = lowAndMiddleSum[1];
    bands[high].windowSum = highSum[0];
    windowIndex = static_cast<int> (index);
}

// Each noted band's release, 1 ms .. 1 + maximum: short where the peak stands well above the RMS
// level, long for dense material. A release other than the longest gets its coefficient, whether
// or not its envelope will use it, so that no envelope waits for one; the low band's is noted for
// the limiter.
void CDSP::releasePass() noexcept
{
    const auto length = both (static_cast<double> (bands[0].window.size()));
    const auto sampleRate = rate.sampleRate;
    auto& lowReleaseWork = chunk.lowReleaseWork;
    lowReleaseWork.count = 0;

    for (const auto pair : { lowAndMiddle, highOnly })
    {
        const auto longestMs = pairLongestReleaseMs[pair];
        const auto lanes = pair == lowAndMiddle ? 2 : 1;

        chunk.releaseWork[pair].forEach ([&] (int i)
        {
            const auto peak = chunk.peak[pair][i];
            const auto rms = squareRoot (chunk.windowSum[pair][i] / length);
            const auto scaled = 1 + pairMaximumReleaseMs[pair] * (rms + peakEpsilon) / (peak + peakEpsilon);
            const auto releaseMs = peak + peakEpsilon < rms + peakEpsilon ? longestMs : scaled;

            auto& coefficient = chunk.releaseCoefficient[pair][i];
            for (int lane = 0; lane < lanes; ++lane)
                if (releaseMs[lane] != longestMs[lane])
                    coefficient[lane] = kaver::smoothingCoefficient (releaseMs[lane], sampleRate);
            if (pair == highOnly)
                coefficient[1] = coefficient[0];

            if (pair == lowAndMiddle)
            {
                chunk.lowBandReleaseMs[i] = releaseMs[0];
                lowReleaseWork.note (i, releaseMs[0] != longestMs[0]);
            }
        });
    }
}

// Envelopes and band compressors; then the bands are added back together, and the sums at the
// limiter's knee or above are noted for the limiter.
void CDSP::envelopePass (int numSamples, bool isMono) noexcept
{
    const auto attack = both (rate.attackCoefficient);
    DoublePair envelope[2] = { { bands[low].envelope, bands[middle].envelope }, both (bands[high].envelope) };
    auto meter = meterLevel;
    const int processedLanes = isMono ? 1 : 3;
    for (auto& work : chunk.levelWork)
        work.count = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        for (const auto pair : { lowAndMiddle, highOnly })
        {
            const auto peak = chunk.peak[pair][i];
            const auto previous = envelope[pair];
            const auto coefficient = previous < peak ? attack : chunk.releaseCoefficient[pair][i];
            const auto next = peak + coefficient * (previous - peak);
            if (pair == lowAndMiddle)
                meter = next[0];
            envelope[pair] = next + envelopeOffset;
        }

        auto lowBand = chunk.band[low][i], middleBand = chunk.band[middle][i], highBand = chunk.band[high][i];
        if ((laneBits (envelope[lowAndMiddle] > 1.0) | (laneBits (envelope[highOnly] > 1.0) & 1)) != 0)
        {
            const auto lowAndMiddleGain = bandGains (envelope[lowAndMiddle]);
            lowBand *= channelGains (lowAndMiddleGain[0], isMono);
            middleBand *= channelGains (lowAndMiddleGain[1], isMono);
            highBand *= channelGains (bandGains (envelope[highOnly])[0], isMono);
        }

        const auto sum = flushToNormal ((lowBand + middleBand) + highBand);
        chunk.sum[i] = sum;
        const auto loudLanes = ~laneBits (magnitude (sum) < LimiterGainComputer::clearlyBelowKnee) & processedLanes;
        chunk.levelWork[0].note (i, (loudLanes & 1) != 0);
        chunk.levelWork[1].note (i, (loudLanes & 2) != 0);
    }

    bands[low].envelope = envelope[lowAndMiddle][0];
    bands[middle].envelope = envelope[lowAndMiddle][1];
    bands[high].envelope = envelope[highOnly][0];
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

double CDSP::limiterReleaseCoefficient (double lowBandReleaseMs) noexcept
{
    if (lowBandReleaseMs != limiterReleaseMemo.lowBandReleaseMs)
    {
        limiterReleaseMemo.lowBandReleaseMs = lowBandReleaseMs;
        limiterReleaseMemo.coefficient = limiterCoefficient (limiterReleasePerBandReleaseMs * lowBandReleaseMs,
                                                             rate.sampleRate);
    }
    return limiterReleaseMemo.coefficient;
}

// The limiter's linked gain reduction and its two detectors, both channels side by side. The
// memories are stored flushed, so they are read back as they are.
void CDSP::limiterPass (int numSamples, bool isMono) noexcept
{
    const int processedChannels = isMono ? 1 : 2;
    std::fill_n (chunk.reductionDb, numSamples, 0.0);
    for (int channel = 0; channel < processedChannels; ++channel)
    {
        const auto& work = chunk.levelWork[channel];
        auto* reduction = chunk.channelReductionDb[channel];
        std::fill_n (reduction, numSamples, 0.0);

        // The logarithms first, in a loop of their own, so that the calls overlap.
        work.forEach ([this, channel] (int i) { chunk.log10Magnitude[i] = std::log10 (std::abs (chunk.sum[i][channel])); });

        work.inPairs ([this, reduction] (int i, int j)
        {
            const auto pair = LimiterGainComputer::gainReductionDb (DoublePair { chunk.log10Magnitude[i], chunk.log10Magnitude[j] });
            reduction[i] = pair[0];
            reduction[j] = pair[1];
        });
    }

    for (int i = 0; i < numSamples; ++i)
        chunk.reductionDb[i] = isMono ? chunk.channelReductionDb[0][i]
                                      : std::max (chunk.channelReductionDb[0][i], chunk.channelReductionDb[1][i]);

    int firstMoving = 0;
    if (limiterAtRest (isMono))
        while (firstMoving < numSamples && chunk.reductionDb[firstMoving] == 0)
            ++firstMoving;

    for (int i = 0; i < firstMoving; ++i)
        chunk.smoothedReductionDb[i] = DoublePair {};

    // The low band's release sets the limiter's: where it is not the longest, the coefficient is
    // made, from the first sample at which the detectors move.
    std::fill_n (chunk.limiterRelease, numSamples, rate.longestLimiterReleaseCoefficient);
    chunk.lowReleaseWork.forEach ([this, firstMoving] (int i)
    {
        if (i >= firstMoving)
            chunk.limiterRelease[i] = limiterReleaseCoefficient (chunk.lowBandReleaseMs[i]);
    });

    const auto attack = rate.limiterAttackCoefficient;
    auto releasePeak = DoublePair { limiterState[0].releasePeakDb, limiterState[1].releasePeakDb };
    auto smoothed = DoublePair { limiterState[0].smoothedReductionDb, limiterState[1].smoothedReductionDb };

    for (int i = firstMoving; i < numSamples; ++i)
    {
        const auto reduction = both (chunk.reductionDb[i]);
        const auto release = chunk.limiterRelease[i];
        const auto peak = laneMax (reduction, release * releasePeak + (1 - release) * reduction);
        const auto nextSmoothed = attack * smoothed + (1 - attack) * peak;
        releasePeak = flushToNormal (peak);
        smoothed = flushToNormal (nextSmoothed);
        chunk.smoothedReductionDb[i] = smoothed;
    }

    limiterState[0] = { smoothed[0], releasePeak[0] };
    limiterState[1] = isMono ? LimiterChannel {} : LimiterChannel { smoothed[1], releasePeak[1] };
}

// Limiter gain and output stage. Both detectors see the same reduction, so in stereo they usually
// hold the same value and share one gain.
void CDSP::outputPass (double* outLeft, double* outRight, int numSamples, bool isMono, bool isLimiting) noexcept
{
    const auto stageGain = both (controlConstants.isMonitoring ? controlConstants.mainGain : controlConstants.outputGain);
    const auto isMonitoring = controlConstants.isMonitoring;

    for (int i = 0; i < numSamples; ++i)
    {
        auto limited = chunk.sum[i];
        if (isLimiting)
        {
            const auto smoothed = chunk.smoothedReductionDb[i];
            const auto leftGain = limiterGain (smoothed[0]);
            const auto rightGain = isMono || smoothed[1] == smoothed[0] ? leftGain : limiterGain (smoothed[1]);
            limited *= DoublePair { leftGain, rightGain };
        }

        const auto result = isMonitoring ? limited / stageGain : limited * stageGain;
        outLeft[i] = result[0];
        if (! isMono)
            outRight[i] = result[1];
    }
}
} // namespace vintrel
