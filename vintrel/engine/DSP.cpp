#include "DSP.h"

#include "ControlMapping.h"
#include "dsp/BandSplitDesign.h"
#include "dsp/EngineConstants.h"
#include "dsp/LimiterGainComputer.h"
#include "dsp/WarmthEqualiserDesign.h"
#include "shared/dsp/Flush.h"
#include "shared/dsp/SmoothingCoefficient.h"
#include "shared/dsp/maths/PortableMaths.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace vintrel
{
namespace
{
    constexpr double ln10 = 2.302585092994046;

    constexpr double rmsWindowSeconds = 0.3;

    constexpr double attackMs = 1.0;

    constexpr double limiterAttackMs = 0.001;
    constexpr double limiterReleasePerBandReleaseMs = 0.0189;

    int windowLength (double sampleRate) noexcept
    {
        return std::max (1, static_cast<int> (rmsWindowSeconds * sampleRate));
    }

    // The release a band takes when its peak lies below its RMS level.
    double longestReleaseMs (int band) noexcept { return 1 + maximumReleaseMs[band]; }

    // Every e^x and log10 x of the engine is the kit's own, so that a render gives the same bits
    // whatever the C library and the processor; the step-by-step version in the tests keeps the
    // library's. The arguments, from the controls and the signal path, at 8 ... 384 kHz: the
    // releases' ln 0.01 / (release * fs / 1000) with releases of 1 ... 450 ms, -0.58 ... 0; the
    // limiter's -1000 / (time * fs) with times of 0.001 ... 2.9 ms, -125 ... 0; its gains' -R ln10
    // / 20 with R at most 0.99 (20 log10 DBL_MAX + 0.1) = 6104 dB (a sum can be any finite
    // double), -703 ... 0; its log10 of sums from 0.98 to DBL_MAX. The kit's functions are within 1
    // unit in the last place over all of them (tests/shared/PortableMathsTest.cpp). The drive and
    // output gains are rounded to the nearest: they scale every sample, and after a huge input the
    // bands far above full scale cancel in their sum down to their last bits, which the limiter
    // brings back near full scale, so one unit there would change the output by whole units.
    using kaver::PortableMaths;

    double limiterCoefficientExponent (double timeMs, double sampleRate) noexcept
    {
        return -1000.0 / (timeMs * sampleRate);
    }

    double limiterCoefficient (double timeMs, double sampleRate) noexcept
    {
        return PortableMaths::exp (limiterCoefficientExponent (timeMs, sampleRate));
    }

    // As kaver::smoothingCoefficient, with the kit's e^x.
    double smoothingCoefficient (double timeMs, double sampleRate) noexcept
    {
        return PortableMaths::exp (kaver::lnOnePercent / (timeMs * 0.001 * sampleRate));
    }

    // The exponent of the limiter's gain, 10^(-reduction / 20).
    double limiterGainExponent (double smoothedReductionDb) noexcept
    {
        return -smoothedReductionDb / 20.0 * ln10;
    }

    // A reduction below this has a gain exponent within 2^-63 of 0, and the kit's e^x gives
    // exactly 1 for every argument within 2^-54 of 0 (1 + x rounds to 1 there). The release
    // leaves such reductions behind for seconds after every peak it catches, until they reach
    // the subnormals and are flushed.
    constexpr double gainOfOneBelowDb = 0x1p-60;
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
    processSamples (inLeft, inRight, outLeft, outRight, numSamples, sampleRate, controls, isMono);
}

void CDSP::processStretch (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                           int numSamples, double sampleRate, const Controls& controls, bool isMono) noexcept
{
    processSamples (inLeft, inRight, outLeft, outRight, numSamples, sampleRate, controls, isMono);
}

template <typename Sample>
void CDSP::processSamples (const Sample* inLeft, const Sample* inRight, Sample* outLeft, Sample* outRight,
                           int numSamples, double sampleRate, const Controls& controls, bool isMono) noexcept
{
    if (numSamples < 1)
        return;

    updateRate (sampleRate);
    applyControls (controls, sampleRate);

    for (int begin = 0; begin < numSamples; begin += ChunkWork::length)
        processChunk (inLeft + begin, inRight + begin, outLeft + begin, outRight + begin,
                      std::min (ChunkWork::length, numSamples - begin), isMono);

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
        work.sampleRate = sampleRate;
        work.lowSplit = BandSplitDesign::coefficient (BandSplitDesign::lowNumerator, sampleRate);
        work.middleSplit = BandSplitDesign::coefficient (BandSplitDesign::middleNumerator, sampleRate);
        work.attackCoefficient = smoothingCoefficient (attackMs, sampleRate);
        for (int band = 0; band < numBands; ++band)
            rate.longestReleaseCoefficient[band] = smoothingCoefficient (longestReleaseMs (band), sampleRate);
        work.longestReleaseCoefficient = { { rate.longestReleaseCoefficient[low], rate.longestReleaseCoefficient[middle],
                                             rate.longestReleaseCoefficient[high], rate.longestReleaseCoefficient[high] } };
        rate.limiterAttackCoefficient = limiterCoefficient (limiterAttackMs, sampleRate);
        rate.longestLimiterReleaseCoefficient = limiterCoefficient (limiterReleasePerBandReleaseMs * longestReleaseMs (low),
                                                                    sampleRate);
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
        constants.mainGain = ControlMapping::driveGain (controls.main);
    }

    if (controls.output != constants.output)
    {
        constants.output = controls.output;
        constants.outputGain = ControlMapping::trimGain (controls.output);
    }

    if (controls.warmth != constants.warmth || sampleRate != constants.equaliserSampleRate)
    {
        constants.warmth = controls.warmth;
        constants.equaliserSampleRate = sampleRate;
        const auto design = WarmthEqualiserDesign::design (controls.warmth, sampleRate);
        eq[0].setCoefficients (design.lowBoost);
        eq[1].setCoefficients (design.presenceCut);
    }

    work.drive = constants.mainGain;
    work.isMonitoring = controls.monitor != 0;
    work.stageGain = work.isMonitoring ? constants.mainGain : constants.outputGain;
}

// The equaliser leaves out its flushes where every result turns out finite: the offset added last
// keeps a result clear of subnormals and of -0 (one that is not 0 is at least 2^-120 in size), so
// there the flush never changes one. The band split leaves out its feedback term where it is
// certainly a zero (see splitCanSkipFeedback). A chunk outside those bounds is taken the exact
// way.
template <typename Sample>
void CDSP::processChunk (const Sample* inLeft, const Sample* inRight, Sample* outLeft, Sample* outRight,
                         int numSamples, bool isMono) noexcept
{
    const auto& passes = QuadPasses::forInstructions (instructions);
    const auto& ends = passes.ends<Sample>();
    if (! (splitCanSkipFeedback (numSamples) && ends.filterQuickly (*this, work, inLeft, inRight, numSamples)))
    {
        equaliseExactly (inLeft, inRight, numSamples);
        splitExactly (numSamples);
    }

    passes.windowPass (*this, work, numSamples);
    passes.releasePass (*this, work);
    ends.envelopePass (*this, work, outLeft, outRight, numSamples, isMono);
    const int processedLanes = isMono ? 1 : 3;
    const bool anyLoud = (~laneBits (work.largestSum < LimiterGainComputer::clearlyBelowKnee) & processedLanes) != 0;
    if (anyLoud || ! limiterAtRest (isMono))
        limiterPass (outLeft, outRight, numSamples, isMono, anyLoud);
}

// Both channels side by side, also in mono.
template <typename Sample>
void CDSP::equaliseExactly (const Sample* inLeft, const Sample* inRight, int numSamples) noexcept
{
    auto lowBoost = eq[0], presenceCut = eq[1];

    for (int i = 0; i < numSamples; ++i)
        work.equalised[i] = presenceCut.process (lowBoost.process (flushToNormal (inputPair (inLeft[i], inRight[i]))));

    eq[0] = lowBoost;
    eq[1] = presenceCut;
}

// The split's feedback term is certainly a zero throughout a run when fb is 0 and every
// difference buf0 - buf1 stays finite; the zero it adds then only ever changes the sign of a zero
// sum, which the anti-denormal offset (not 0) washes out. The differences stay finite when the
// coefficients lie within 0 ... 2, the run is at most longestQuickSplitRun long, and every memory
// and every equalised sample (checked by the filter pass) is at most largestQuickSplitLevel in
// size.
bool CDSP::splitCanSkipFeedback (int numSamples) const noexcept
{
    const auto within = [] (double value, double lowest, double highest) { return value >= lowest && value <= highest; };
    auto largestMemory = DoublePair {};
    for (const auto& section : split)
    {
        if (section.fb != 0)
            return false;
        largestMemory = laneMax (laneMax (largestMemory, magnitude (section.buf0)), magnitude (section.buf1));
    }

    return numSamples <= longestQuickSplitRun && antiDenormal != 0 && std::abs (antiDenormal) <= largestQuickSplitLevel
           && within (work.lowSplit, 0, 2) && within (work.middleSplit, 0, 2)
           && laneBits (largestMemory <= largestQuickSplitLevel) == 3;
}

void CDSP::splitExactly (int numSamples) noexcept
{
    auto low1 = split[0], low2 = split[1], middle1 = split[2], middle2 = split[3];
    const auto lowCoefficient = both (work.lowSplit);
    const auto middleCoefficient = both (work.middleSplit);
    const auto offset = both (antiDenormal);
    const auto drive = both (work.drive);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto equalised = work.equalised[i];
        const auto lowBand = low2.process (low1.process (equalised, lowCoefficient, offset), lowCoefficient, offset);
        const auto aboveLow = equalised - lowBand;
        const auto middleBand = middle2.process (middle1.process (aboveLow, middleCoefficient, offset),
                                                 middleCoefficient, offset);

        work.band[low][i] = lowBand * drive;
        work.band[middle][i] = middleBand * drive;
        work.band[high][i] = (aboveLow - middleBand) * drive;
    }

    split[0] = low1;
    split[1] = low2;
    split[2] = middle1;
    split[3] = middle2;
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

// The linked gain reduction of each sample into work.reductionDb, which holds 0 for every sample.
// A channel below the knee reduces nothing; in stereo the larger reduction counts. Both channels'
// levels of each loud sample go to log10; a quiet one's result is left unused.
void CDSP::limiterReductions (int numSamples, bool isMono) noexcept
{
    const int processedLanes = isMono ? 1 : 3;
    const auto loudLanesOf = [this, processedLanes] (int i)
    {
        return ~laneBits (magnitude (work.sum[i]) < LimiterGainComputer::clearlyBelowKnee) & processedLanes;
    };
    {
        ListedSamples<ChunkWork::length>::Writer loudWork (work.loudWork);
        for (int i = 0; i < numSamples; ++i)
            loudWork.note (i, loudLanesOf (i) != 0);
    }
    int loudCount = 0;
    work.loudWork.forEach ([this, &loudCount] (int i)
    {
        const auto level = magnitude (work.sum[i]);
        work.mathsArgument[loudCount++] = level[0];
        work.mathsArgument[loudCount++] = level[1];
    });
    PortableMaths::log10 (work.mathsArgument, work.mathsResult, loudCount, mathsInstructions);
    loudCount = 0;
    work.loudWork.forEach ([this, &loudLanesOf, &loudCount] (int i)
    {
        const auto log10Magnitude = DoublePair { work.mathsResult[loudCount], work.mathsResult[loudCount + 1] };
        loudCount += 2;
        const auto channelReductionDb = LimiterGainComputer::gainReductionDb (log10Magnitude);
        const auto loudLanes = loudLanesOf (i);
        work.reductionDb[i] = loudLanes == 3   ? std::max (channelReductionDb[0], channelReductionDb[1])
                              : loudLanes == 1 ? channelReductionDb[0]
                                               : channelReductionDb[1];
    });
}

// The limiter's linked gain reduction and its two detectors, both channels side by side, and the
// samples whose gain is not 1 through the output stage again. The memories are stored flushed, so
// they are read back as they are. Its logarithms and exponentials are taken an array at a time,
// each in the vector e^x and log10 x, between the loops that make their arguments and use them.
// Many chunks it sees have no sum at the knee (anyLoud false): their detectors only release what
// an earlier peak left, and they reduce nothing themselves.
template <typename Sample>
void CDSP::limiterPass (Sample* outLeft, Sample* outRight, int numSamples, bool isMono, bool anyLoud) noexcept
{
    std::fill_n (work.reductionDb, numSamples, 0.0);
    if (anyLoud)
        limiterReductions (numSamples, isMono);

    int firstMoving = 0;
    if (limiterAtRest (isMono))
        while (firstMoving < numSamples && work.reductionDb[firstMoving] == 0)
            ++firstMoving;

    // The low band's release sets the limiter's: where it is not the longest, the coefficient is
    // made, from the first sample at which the detectors move. Its exponent stays above
    // -moderateExpReach at rates above 75 Hz, and is held there below them.
    std::fill_n (work.limiterRelease, numSamples, rate.longestLimiterReleaseCoefficient);
    int releaseCount = 0;
    work.lowReleaseWork.forEach ([this, firstMoving, &releaseCount] (int i)
    {
        if (i >= firstMoving)
        {
            const auto peak = work.lowBandLevels[i][0], rms = work.lowBandLevels[i][1];
            const auto lowBandReleaseMs = 1 + maximumReleaseMs[low] * rms / peak;
            const auto exponent = limiterCoefficientExponent (limiterReleasePerBandReleaseMs * lowBandReleaseMs,
                                                              rate.sampleRate);
            work.mathsArgument[releaseCount++] = std::max (exponent, -PortableMaths::moderateExpReach);
        }
    });
    PortableMaths::expOfModerate (work.mathsArgument, work.mathsResult, releaseCount, mathsInstructions);
    releaseCount = 0;
    work.lowReleaseWork.forEach ([this, firstMoving, &releaseCount] (int i)
    {
        if (i >= firstMoving)
            work.limiterRelease[i] = work.mathsResult[releaseCount++];
    });

    const auto attack = rate.limiterAttackCoefficient;
    auto releasePeak = DoublePair { limiterState[0].releasePeakDb, limiterState[1].releasePeakDb };
    auto smoothed = DoublePair { limiterState[0].smoothedReductionDb, limiterState[1].smoothedReductionDb };
    auto largestSmoothed = DoublePair {};

    // Without a reduction in the chunk, each step's peak is the released one, release *
    // releasePeak: the full step adds a zero to it and takes the larger of it and a zero, which
    // give its own bits, as the memories are never negative. Left out, they no longer lengthen
    // the chain of dependent steps.
    const auto detect = [&] (auto reduces)
    {
        for (int i = firstMoving; i < numSamples; ++i)
        {
            const auto release = work.limiterRelease[i];
            auto peak = release * releasePeak;
            if constexpr (decltype (reduces)::value)
            {
                const auto reduction = both (work.reductionDb[i]);
                peak = laneMax (reduction, peak + (1 - release) * reduction);
            }
            const auto nextSmoothed = attack * smoothed + (1 - attack) * peak;
            releasePeak = flushToNormal (peak);
            smoothed = flushToNormal (nextSmoothed);
            work.smoothedReductionDb[i] = smoothed;
            largestSmoothed = laneMax (largestSmoothed, smoothed);
        }
    };
    if (anyLoud)
        detect (std::true_type {});
    else
        detect (std::false_type {});

    limiterState[0] = { smoothed[0], releasePeak[0] };
    limiterState[1] = isMono ? LimiterChannel {} : LimiterChannel { smoothed[1], releasePeak[1] };

    // Where every reduction is below gainOfOneBelowDb, every gain is exactly 1 and the samples
    // stand as the output stage wrote them.
    if (laneBits (largestSmoothed < gainOfOneBelowDb) == 3)
        return;

    // The gains of both channels, in an array for the vector e^x (their exponents, -703 ... 0, lie
    // within the shorter form's reach). Both detectors see the same
    // reduction, so in stereo they usually hold the same value and share one gain; in mono the
    // left one's serves. No reduction is a gain of exactly 1, and so is a reduction below
    // gainOfOneBelowDb.
    const auto sharesGain = [this, isMono] (int i)
    {
        return isMono || work.smoothedReductionDb[i][1] == work.smoothedReductionDb[i][0];
    };
    int gainCount = 0;
    for (int i = firstMoving; i < numSamples; ++i)
    {
        const auto smoothedDb = work.smoothedReductionDb[i];
        work.mathsArgument[gainCount++] = limiterGainExponent (smoothedDb[0]);
        if (! sharesGain (i))
            work.mathsArgument[gainCount++] = limiterGainExponent (smoothedDb[1]);
    }
    PortableMaths::expOfModerate (work.mathsArgument, work.mathsResult, gainCount, mathsInstructions);

    const auto stageGain = both (work.stageGain);
    gainCount = 0;
    for (int i = firstMoving; i < numSamples; ++i)
    {
        const auto leftGain = work.mathsResult[gainCount++];
        const auto rightGain = sharesGain (i) ? leftGain : work.mathsResult[gainCount++];
        const auto limited = work.sum[i] * DoublePair { leftGain, rightGain };

        const auto result = work.isMonitoring ? limited / stageGain : limited * stageGain;
        outLeft[i] = static_cast<Sample> (result[0]);
        if (! isMono)
            outRight[i] = static_cast<Sample> (result[1]);
    }
}
} // namespace vintrel
