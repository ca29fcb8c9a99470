#include "PluginProcessor.h"

#include "ControlMapping.h"
#include "Product.h"
#include "shared/ApproximatelyEqual.h"
#include "shared/Parameters.h"
#include "window/PluginEditor.h"

#include <cstring>
#include <string_view>

namespace halcory
{
namespace
{
bool sameBits (float a, float b) noexcept
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}
} // namespace

static_assert (std::string_view (halcory::product.version) == JucePlugin_VersionString,
               "the version the update check sends is the plug-in's own");

HalcoryAudioProcessor::HalcoryAudioProcessor (const juce::String& updateOrigin)
    : kaver::EffectProcessor (halcory::product, controls::all, controls::loadingRules, updateOrigin)
{
    startBackgroundTasks();
}

void HalcoryAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // Coefficients only: the levelling state carries over. Memory is made here, off the audio thread.
    dsp.setTimeCoefficients (sampleRate);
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

    const bool isMono = numInputs < 2;
    auto* left = numChannels > 0 ? buffer.getWritePointer (0) : nullptr;
    auto* right = isMono ? nullptr : (numChannels > 1 ? buffer.getWritePointer (1) : nullptr);

    // Off: the audio passes untouched and nothing advances, the lamps keep the last block's state.
    if (! kaver::isOn (*enableParameter))
        return;
    // Nothing to process: the lamps keep the last block's state rather than go dark for a block
    // that holds no audio.
    if (numSamples < 1 || left == nullptr || (! isMono && right == nullptr))
        return;

    halcory::CDSP::BlockControls controls;
    controls.preGain = halcory::ControlMapping::preGain (static_cast<double> (ampParameter->get()));
    controls.outputGain = halcory::ControlMapping::outputGain (static_cast<double> (mainParameter->get()));
    controls.threshold = halcory::ControlMapping::threshold (static_cast<double> (sensParameter->get()));
    controls.mute = kaver::isOn (*muteParameter);
    dsp.startBlock (left, right, numSamples, getSampleRate(), controls);

    // RATIO is read afresh for every sample, so its automation takes effect at the next sample;
    // each stretch of equal readings goes to the engine in one call.
    const auto processStretch = [&] (int start, int end, float ratio)
    {
        dsp.processStretch (left + start, isMono ? nullptr : right + start, end - start, static_cast<double> (ratio));
    };
    auto* const ratio = ratioParameter;
    auto stretchRatio = ratio->get();
    int stretchStart = 0;
    for (int i = 1; i < numSamples; ++i)
    {
        const auto reading = ratio->get();
        if (__builtin_expect (! sameBits (reading, stretchRatio), false))
        {
            processStretch (stretchStart, i, stretchRatio);
            stretchStart = i;
            stretchRatio = reading;
        }
    }
    processStretch (stretchStart, numSamples, stretchRatio);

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
