#include "DSP.h"

#include "dsp/DetectorFilterDesign.h"
#include "dsp/LargestMagnitude.h"
#include "dsp/TimeCoefficient.h"
#include "shared/dsp/Flush.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halcory
{
namespace
{
    constexpr double historySeconds = 0.5;
    // Three times is about 9.5 dB above the mean: a mean of 0.002 sets 0.006, about -44.4 dB.
    constexpr double autoDetectFactor = 3.0; // the threshold Auto Detect sets, over the mean envelope

    constexpr double envelopeAttackMs = 1.0;
    constexpr double envelopeReleaseMs = 10.0;
    constexpr double mixRiseMs = 10.0;
    constexpr double mixFallMs = 200.0;
    constexpr double gainUpMs = 100.0;
    constexpr double gainDownMs = 300.0;
    constexpr double peakSlewMs = 0.8;
    constexpr double preAmpPeakLevel = 0.25; // lights the PreAmp lamp: -12 dBFS after the pre-amplifier

    constexpr double minimumGainCap = 2.0;  // RATIO 0
    constexpr double gainCapPerRatio = 6.0; // RATIO 1 gives 8
    constexpr double minimumGainTarget = 0.000001;
} // namespace

int CDSP::historyLengthFor (double sampleRate) noexcept
{
    // A rate below 2 Hz (or none at all, before a host has prepared) still gets one entry, so the
    // ring always has a place to write.
    if (! (sampleRate >= 2.0) || ! std::isfinite (sampleRate))
        return 1;
    // 44100 Hz gives 22050 entries; 11025 Hz gives 5512, rounded down from 5512.5.
    return static_cast<int> (std::floor (sampleRate * historySeconds));
}

void CDSP::setTimeCoefficients (double sampleRate) noexcept
{
    envAttackCoef = timeCoefficient (envelopeAttackMs, sampleRate);
    envReleaseCoef = timeCoefficient (envelopeReleaseMs, sampleRate);
    mixRiseCoef = timeCoefficient (mixRiseMs, sampleRate);
    mixFallCoef = timeCoefficient (mixFallMs, sampleRate);
    gainUpCoef = timeCoefficient (gainUpMs, sampleRate);
    gainDownCoef = timeCoefficient (gainDownMs, sampleRate);
    ceiling.releaseCoef = timeCoefficient (LevelledCeiling::releaseMs, sampleRate);
    peakSlewCoef = timeCoefficient (peakSlewMs, sampleRate);
}

void CDSP::prepareHistory (double sampleRate)
{
    // The engine already runs at this rate, so its ring and the noise it has gathered stay as they
    // are.
    if (historyLength > 0 && sampleRate == historySampleRate)
        return;
    preparedHistory.prepare (sampleRate, static_cast<size_t> (historyLengthFor (sampleRate)));
}

void CDSP::makeHistory (double sampleRate)
{
    historyLength = historyLengthFor (sampleRate);
    preparedHistory.install (sampleRate, static_cast<size_t> (historyLength), history);
    historySampleRate = sampleRate;
    // The old position may lie beyond a shorter ring: 96000 Hz has 48000 entries, 44100 Hz has
    // 22050.
    historyIndex = 0;
}

void CDSP::designDetectorFilters (double sampleRate, bool secondChain) noexcept
{
    const auto lowpass = DetectorFilterDesign::lowpass1kHz (sampleRate);
    const auto highpass = DetectorFilterDesign::highpass500Hz (sampleRate);

    for (int chain = 0; chain < (secondChain ? 2 : 1); ++chain)
    {
        sections[0].setCoefficients (chain, lowpass);
        sections[1].setCoefficients (chain, lowpass);
        sections[2].setCoefficients (chain, highpass);
        sections[3].setCoefficients (chain, highpass);
    }
}

void CDSP::startBlock (const double* left, const double* right, int numSamples, double sampleRate,
                       const BlockControls& controls) noexcept
{
    designDetectorFilters (sampleRate, right != nullptr);
    signalDetected.store (false, std::memory_order_relaxed);
    blockControls = controls;
    blockSampleRate = sampleRate;

    // Measured on the input before any sample is processed.
    auto inputPeak = largestMagnitude (left, numSamples, 0.0);
    if (right != nullptr)
        inputPeak = largestMagnitude (right, numSamples, inputPeak);
    blockPeak = inputPeak * controls.preGain;
    preAmpPeak.store (blockPeak > preAmpPeakLevel, std::memory_order_relaxed);
}

std::optional<double> CDSP::takeAutoDetectMeasurement() noexcept
{
    if (! autoDetectDone)
        return std::nullopt;
    autoDetectDone = false;
    return detectedThreshold;
}

void CDSP::processStretch (double* left, double* right, int numSamples, double ratio) noexcept
{
    if (numSamples < 1)
        return;
    if (historyLength == 0 || blockSampleRate != historySampleRate)
        makeHistory (blockSampleRate);

    // Mono and Mute hold for the block: each of the four ways has its own loop without their tests.
    const bool isMono = right == nullptr;
    if (blockControls.mute)
        isMono ? processSamples<true, true> (left, right, numSamples, ratio)
               : processSamples<false, true> (left, right, numSamples, ratio);
    else
        isMono ? processSamples<true, false> (left, right, numSamples, ratio)
               : processSamples<false, false> (left, right, numSamples, ratio);
}

template <bool isMono, bool mute>
void CDSP::processSamples (double* __restrict left, double* __restrict right, int numSamples, double ratio) noexcept
{
    const auto preGain = blockControls.preGain;
    const auto peak = blockPeak, slewCoef = peakSlewCoef;
    const StepControls controls { gainCapPerRatio * ratio + minimumGainCap, blockControls.outputGain,
                                  blockControls.threshold, { envReleaseCoef, envAttackCoef } };
    auto* const historyData = history.data();
    bool voice = signalDetected.load (std::memory_order_relaxed);
    auto slewedPeak = smoothedPeak;

    for (int i = 0; i < numSamples; ++i)
    {
        // An infinite sample would leave the slewed peak at NaN for good, and with it the limit
        // that keeps the levelled peak at full scale; it starts again from 0 instead.
        slewedPeak = kaver::flushToNormal (peak + (slewedPeak - peak) * slewCoef);
        // In mono the one channel feeds both chains, and only it is written.
        const auto inLeft = left[i] * preGain, inRight = isMono ? inLeft : right[i] * preGain;
        step<isMono, mute> (inLeft, inRight, left + i, isMono ? nullptr : right + i, slewedPeak, controls,
                            historyData, voice);
    }
    smoothedPeak = slewedPeak;
}

void CDSP::DoProcess (double inLeft, double inRight, double* outLeft, double* outRight, double sampleRate,
                      double peakLevel, double outputGain, double threshold, bool mute, double ratio,
                      bool isMono) noexcept
{
    if (historyLength == 0 || sampleRate != historySampleRate)
        makeHistory (sampleRate);

    const StepControls controls { gainCapPerRatio * ratio + minimumGainCap, outputGain, threshold,
                                  { envReleaseCoef, envAttackCoef } };
    bool voice = signalDetected.load (std::memory_order_relaxed);
    if (mute)
        isMono ? step<true, true> (inLeft, inRight, outLeft, outRight, peakLevel, controls, history.data(), voice)
               : step<false, true> (inLeft, inRight, outLeft, outRight, peakLevel, controls, history.data(), voice);
    else
        isMono ? step<true, false> (inLeft, inRight, outLeft, outRight, peakLevel, controls, history.data(), voice)
               : step<false, false> (inLeft, inRight, outLeft, outRight, peakLevel, controls, history.data(), voice);
}

template <bool isMono, bool mute>
inline void CDSP::step (double inLeft, double inRight, double* outLeft, double* outRight, double peakLevel,
                        const StepControls& controls, double* historyData, bool& voice) noexcept
{
    // Detector: the louder of the two band-passed chains drives a peak envelope.
    auto band = DetectorSectionPair::flushToNormal (DetectorSectionPair::pair (inLeft, inRight));
    for (auto& section : sections)
        band = section.process (band);
    const auto level = std::max (std::abs (DetectorSectionPair::first (band)),
                                 std::abs (DetectorSectionPair::second (band)));
    // The attack takes over at every crest of the band: a branch there is guessed wrong too often.
    envelope = level + (envelope - level) * controls.envelopeCoefs[level > envelope ? 1 : 0];

    historyData[historyIndex] = envelope;
    if (++historyIndex >= historyLength)
        historyIndex = 0;

    if (__builtin_expect (autoDetectRequested.load (std::memory_order_relaxed), false))
        measureNoise();

    // Once the envelope passes the threshold the block counts as voice from that sample on.
    if (envelope > controls.threshold && ! voice)
    {
        voice = true;
        signalDetected.store (true, std::memory_order_relaxed);
    }

    // The gain glides towards the largest that keeps the block peak at full scale, capped by RATIO,
    // and jumps when gliding would push the peak past full scale.
    const auto peakLimit = peakLevel > 0 ? 1 / peakLevel : std::numeric_limits<double>::infinity();
    const auto target = std::max (std::min (controls.gainCap, peakLimit), minimumGainTarget);
    const auto gainCoef = target > autoGain ? gainUpCoef : gainDownCoef;
    auto gain = target + (autoGain - target) * gainCoef;
    if (peakLevel * gain > 1)
        gain = target;
    autoGain = gain;

    // The slewed peak lags the block's, so a sample can still ask for less than the rider gives.
    const auto levelledGain = ceiling.levelledGain (autoGain, inLeft, isMono ? inLeft : inRight);

    voiceMix = voice ? (voiceMix - 1) * mixRiseCoef + 1 : voiceMix * mixFallCoef;

    if constexpr (mute)
    {
        *outLeft = 0;
        if constexpr (! isMono)
            *outRight = 0;
        return;
    }

    *outLeft = ((levelledGain * inLeft) * controls.outputGain) * voiceMix + inLeft * (1 - voiceMix);
    if constexpr (! isMono)
        *outRight = ((levelledGain * inRight) * controls.outputGain) * voiceMix + inRight * (1 - voiceMix);
}

void CDSP::measureNoise() noexcept
{
    autoDetectRequested.store (false, std::memory_order_relaxed);
    double sum = 0;
    for (const auto value : history)
        sum += value;
    detectedThreshold = sum / static_cast<double> (historyLength) * autoDetectFactor;
    autoDetectDone = true;
}
} // namespace halcory
