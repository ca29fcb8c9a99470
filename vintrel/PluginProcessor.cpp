#include "PluginProcessor.h"

#include "Product.h"

#include "shared/Parameters.h"
#include "window/PluginEditor.h"

#include <cstring>
#include <string_view>

namespace vintrel
{
static_assert (std::string_view (vintrel::product.version) == JucePlugin_VersionString,
               "the version the update check sends is the plug-in's own");

namespace
{
const juce::Identifier isDecibelId { "isDecibel" };
} // namespace

VintrelAudioProcessor::VintrelAudioProcessor (const juce::String& updateOrigin)
    : kaver::EffectProcessor (vintrel::product, controls::all, controls::loadingRules, updateOrigin)
{
    startBackgroundTasks();
}

void VintrelAudioProcessor::prepareToPlay (double sampleRate, int)
{
    // Memory is made here, off the audio thread; the engine itself is never reset, and keeps the
    // windows it has until it runs at the prepared rate.
    if (sampleRate > 0)
        dsp.prepareWindows (sampleRate);
}

void VintrelAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processSamples (buffer);
}

void VintrelAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    processSamples (buffer);
}

template <typename Sample>
void VintrelAudioProcessor::processSamples (juce::AudioBuffer<Sample>& buffer)
{
    if (! kaver::isOn (*enableParameter))
        return;

    const auto numSamples = buffer.getNumSamples();
    const auto numInputs = getTotalNumInputChannels();
    const auto numOutputs = getTotalNumOutputChannels();

    for (auto channel = numInputs; channel < juce::jmin (numOutputs, buffer.getNumChannels()); ++channel)
        buffer.clear (channel, 0, numSamples);

    const auto sampleRate = getSampleRate();
    if (sampleRate <= 0)
        return;

    auto* left = buffer.getNumChannels() > 0 ? buffer.getWritePointer (0) : nullptr;
    auto* right = (numInputs >= 2 && numOutputs >= 2 && buffer.getNumChannels() >= 2) ? buffer.getWritePointer (1) : nullptr;
    if (numOutputs < 2)
        right = left;

    if (! kaver::isOn (*enableParameter) || numSamples < 1 || left == nullptr || right == nullptr)
        return;

    // Every control is read afresh for every sample, so automation takes effect at the next sample;
    // the engine takes each stretch of samples with equal controls in one call.
    const bool isMono = numOutputs < 2;
    const auto processStretch = [&] (int start, int end, const ControlReading& reading)
    {
        dsp.processStretch (left + start, right + start, left + start, right + start, end - start, sampleRate,
                            reading.controls(), isMono);
    };

    // The parameters in locals, so that the loop does not fetch them again after each read.
    auto* const main = mainParameter;
    auto* const warmth = warmthParameter;
    auto* const output = outputParameter;
    auto* const monitor = monitorParameter;
    const auto bits = [] (float value)
    {
        std::uint32_t result;
        std::memcpy (&result, &value, sizeof (result));
        return result;
    };
    const auto readControls = [=]
    {
        return ControlReading { bits (main->get()), bits (warmth->get()), bits (output->get()),
                                kaver::isOn (*monitor) ? 1u : 0u };
    };

    // Most blocks are one stretch: a group of samples is read and tested against the stretch's
    // controls with one branch (Monitor by how many of its readings are on), and only a group
    // that holds a change is read again sample by sample to find where it starts.
    constexpr int groupLength = 16;
    auto stretchControls = readControls();
    int stretchStart = 0;
    for (int i = 1; i < numSamples;)
    {
        if (numSamples - i >= groupLength)
        {
            std::uint32_t difference = 0, samplesOn = 0;
#pragma GCC unroll 4
            for (int k = 0; k < groupLength; ++k)
            {
                difference |= (bits (main->get()) ^ stretchControls.main) | (bits (warmth->get()) ^ stretchControls.warmth)
                            | (bits (output->get()) ^ stretchControls.output);
                samplesOn += kaver::isOn (*monitor) ? 1u : 0u;
            }
            difference |= samplesOn ^ (stretchControls.monitor * groupLength);
            if (__builtin_expect (difference == 0, true))
            {
                i += groupLength;
                continue;
            }
        }

        for (const auto groupEnd = juce::jmin (i + groupLength, numSamples); i < groupEnd; ++i)
        {
            const auto controls = readControls();
            if (__builtin_expect (controls.differsFrom (stretchControls), false))
            {
                processStretch (stretchStart, i, stretchControls);
                stretchStart = i;
                stretchControls = controls;
            }
        }
    }
    processStretch (stretchStart, numSamples, stretchControls);
    meterLevel.store (dsp.meterLevel, std::memory_order_relaxed);
}

vintrel::CDSP::Controls VintrelAudioProcessor::ControlReading::controls() const noexcept
{
    const auto value = [] (std::uint32_t bits)
    {
        float result;
        std::memcpy (&result, &bits, sizeof (result));
        return static_cast<double> (result);
    };
    return { value (main), value (warmth), value (output), monitor != 0 ? 1.0 : 0.0 };
}

juce::AudioProcessorEditor* VintrelAudioProcessor::createEditor()
{
    return new VintrelAudioProcessorEditor (*this);
}

void VintrelAudioProcessor::saveMoreSettings (juce::XmlElement& settings) const
{
    settings.setAttribute (isDecibelId, isDecibel.load (std::memory_order_relaxed) ? 1 : 0);
}

void VintrelAudioProcessor::loadMoreSettings (const juce::XmlElement& settings)
{
    // Missing, or anything but a text that starts with 1, t or y: percent.
    isDecibel.store (settings.getBoolAttribute (isDecibelId, false), std::memory_order_relaxed);
}
} // namespace vintrel

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new vintrel::VintrelAudioProcessor();
}
