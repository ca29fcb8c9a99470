#include "PluginProcessor.h"

#include "Product.h"

#include "shared/Parameters.h"
#include "shared/SettingsXml.h"
#include "window/PluginEditor.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace vintrel
{
static_assert (std::string_view (vintrel::product.version) == JucePlugin_VersionString,
               "the version the update check sends is the plug-in's own");

namespace
{
const juce::Identifier enableId { "dbEnable" };
const juce::Identifier mainId { "dbMain" };
const juce::Identifier warmthId { "dbWarmth" };
const juce::Identifier outputId { "dbOutput" };
const juce::Identifier monitorId { "dbMonitor" };
const juce::Identifier isDecibelId { "isDecibel" };
} // namespace

VintrelAudioProcessor::VintrelAudioProcessor (const juce::String& updateOrigin)
    : kaver::EffectProcessor (vintrel::product, updateOrigin)
{
    enableParameter = kaver::addParameterTo (*this, kaver::makeBoolParameter (enableId.toString(), "Enable", true));
    mainParameter = kaver::addParameterTo (*this, kaver::makeFloatParameter (mainId.toString(), "Level", 0.0f));
    warmthParameter = kaver::addParameterTo (*this, kaver::makeFloatParameter (warmthId.toString(), "Warmth", 0.0f));
    outputParameter = kaver::addParameterTo (*this, kaver::makeFloatParameter (outputId.toString(), "Output", 0.995f));
    monitorParameter = kaver::addParameterTo (*this, kaver::makeBoolParameter (monitorId.toString(), "Monitor", false));
    startBackgroundTasks();
}

VintrelAudioProcessor::~VintrelAudioProcessor() = default;

const juce::String VintrelAudioProcessor::getName() const
{
    return "Vintrel";
}

void VintrelAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // Memory is made here, off the audio thread; the engine itself is never reset, and keeps the
    // windows it has until it runs at the prepared rate.
    prepareSinglePrecision (samplesPerBlock);
    if (sampleRate > 0)
        dsp.prepareWindows (sampleRate);
}

void VintrelAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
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

    auto stretchControls = readControls();
    int stretchStart = 0;
    for (int i = 1; i < numSamples; ++i)
    {
        const auto controls = readControls();
        if (__builtin_expect (controls.differsFrom (stretchControls), false))
        {
            processStretch (stretchStart, i, stretchControls);
            stretchStart = i;
            stretchControls = controls;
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

void VintrelAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement settings (kaver::settingsTag);
    settings.setAttribute (enableId, kaver::isOn (*enableParameter) ? 1 : 0);
    settings.setAttribute (mainId, static_cast<double> (mainParameter->get()));
    settings.setAttribute (warmthId, static_cast<double> (warmthParameter->get()));
    settings.setAttribute (outputId, static_cast<double> (outputParameter->get()));
    settings.setAttribute (monitorId, kaver::isOn (*monitorParameter) ? 1 : 0);
    settings.setAttribute (isDecibelId, isDecibel.load (std::memory_order_relaxed) ? 1 : 0);
    copyXmlToBinary (settings, destData);
}

void VintrelAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto settings = kaver::readSettings (data, sizeInBytes);
    if (settings == nullptr)
        return;

    // A number that is not finite ("nan", "inf", "1e999") counts as missing: it would otherwise
    // reach the engine and leave it at NaN for good. The host hears of every value, within 0 ... 1.
    const auto read = [&settings] (const juce::Identifier& id, double fallback)
    {
        const auto number = settings->getDoubleAttribute (id, fallback);
        return std::isfinite (number) ? juce::jlimit (0.0, 1.0, number) : fallback;
    };

    const auto loadFloat = [&read] (juce::AudioParameterFloat& parameter, const juce::Identifier& id)
    {
        parameter.setValueNotifyingHost (static_cast<float> (read (id, static_cast<double> (parameter.get()))));
    };

    // A switch is on from 0.5 up, and the host hears exactly 1 or 0.
    const auto loadSwitch = [&read] (juce::AudioParameterBool& parameter, const juce::Identifier& id)
    {
        const auto number = static_cast<float> (read (id, kaver::isOn (parameter) ? 1.0 : 0.0));
        parameter.setValueNotifyingHost (number >= 0.5f ? 1.0f : 0.0f);
    };

    loadSwitch (*enableParameter, enableId);
    loadFloat (*mainParameter, mainId);
    loadFloat (*warmthParameter, warmthId);
    loadFloat (*outputParameter, outputId);
    loadSwitch (*monitorParameter, monitorId);
    isDecibel.store (settings->getBoolAttribute (isDecibelId, false), std::memory_order_relaxed);
}
} // namespace vintrel

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new vintrel::VintrelAudioProcessor();
}
