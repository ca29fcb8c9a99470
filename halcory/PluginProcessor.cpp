#include "PluginProcessor.h"

#include "ControlMapping.h"
#include "Product.h"
#include "engine/dsp/TimeCoefficient.h"
#include "shared/ApproximatelyEqual.h"
#include "shared/Parameters.h"
#include "shared/dsp/Flush.h"
#include "window/PluginEditor.h"

#include <cmath>
#include <string_view>

namespace halcory
{
static_assert (std::string_view (halcory::product.version) == JucePlugin_VersionString,
               "the version the update check sends is the plug-in's own");

namespace
{
constexpr double peakSmoothingMs = 0.8;
constexpr double preAmpPeakLevel = 0.25; // lights the PreAmp lamp: -12 dBFS after the pre-amplifier
} // namespace

HalcoryAudioProcessor::HalcoryAudioProcessor (const juce::String& updateOrigin)
    : kaver::EffectProcessor (halcory::product, controls::all, controls::loadingRules, updateOrigin)
{
    startBackgroundTasks();
}

void HalcoryAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // Coefficients only: the levelling state carries over. Memory is made here, off the audio thread.
    dsp.setTimeCoefficients (sampleRate);
    peakSmoothingCoef = halcory::timeCoefficient (peakSmoothingMs, sampleRate);
    dsp.prepareHistory (sampleRate);
    prepareSinglePrecision (samplesPerBlock);
}

void HalcoryAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    const auto numSamples = buffer.getNumSamples();
    const auto numInputs = getTotalNumInputChannels();
    const auto numChannels = buffer.getNumChannels();

    for (auto channel = numInputs; channel < juce::jmin (getTotalNumOutputChannels(), numChannels); ++channel)
        buffer.clear (channel, 0, numSamples);

    const auto sampleRate = getSampleRate();
    const bool isMono = numInputs < 2;
    auto* left = numChannels > 0 ? buffer.getWritePointer (0) : nullptr;
    auto* right = isMono ? left : (numChannels > 1 ? buffer.getWritePointer (1) : nullptr);

    // Off: the audio passes untouched and nothing advances, the lamps keep the last block's state.
    if (! kaver::isOn (*enableParameter))
        return;
    // Nothing to process: the lamps keep the last block's state rather than go dark for a block
    // that holds no audio.
    if (numSamples < 1 || left == nullptr || right == nullptr)
        return;

    const bool mute = kaver::isOn (*muteParameter);

    dsp.startBlock (sampleRate, ! isMono);

    const auto outputGain = halcory::ControlMapping::outputGain (static_cast<double> (mainParameter->get()));
    const auto preGain = halcory::ControlMapping::preGain (static_cast<double> (ampParameter->get()));
    const auto threshold = halcory::ControlMapping::threshold (static_cast<double> (sensParameter->get()));

    // Measured on the input before any sample is processed, over every channel of the block.
    const auto blockPeak = buffer.getMagnitude (0, numSamples) * preGain;
    preAmpPeak.store (blockPeak > preAmpPeakLevel, std::memory_order_relaxed);

    for (int i = 0; i < numSamples; ++i)
    {
        // An infinite sample would leave the slewed peak at NaN for good, and with it the limit
        // that keeps the levelled peak at full scale; it starts again from 0 instead.
        smoothedPeak = kaver::flushToNormal (blockPeak + (smoothedPeak - blockPeak) * peakSmoothingCoef);

        dsp.DoProcess (left[i] * preGain, right[i] * preGain, left + i, right + i, sampleRate, smoothedPeak,
                       outputGain, threshold, mute, static_cast<double> (ratioParameter->get()), isMono);
    }

    applyAutoDetectResult();
}

void HalcoryAudioProcessor::applyAutoDetectResult()
{
    const auto measuredThreshold = dsp.takeAutoDetectMeasurement();
    if (! measuredThreshold)
        return;

    // From the audio thread: the host hears of it as an ordinary parameter change. The next block
    // takes its threshold from the parameter, as it does after any other change.
    const auto sens = halcory::ControlMapping::sensForThreshold (*measuredThreshold);
    if (! kaver::approximatelyEqual (sens, sensParameter->get()))
        sensParameter->setValueNotifyingHost (sensParameter->convertTo0to1 (sens));
}

juce::AudioProcessorEditor* HalcoryAudioProcessor::createEditor()
{
    return new HalcoryAudioProcessorEditor (*this);
}

} // namespace halcory

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new halcory::HalcoryAudioProcessor();
}
