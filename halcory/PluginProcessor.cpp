#include "PluginProcessor.h"

#include "Product.h"
#include "engine/dsp/ControlMapping.h"
#include "engine/dsp/TimeCoefficient.h"
#include "shared/ApproximatelyEqual.h"
#include "shared/Parameters.h"
#include "shared/SettingsXml.h"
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
const juce::Identifier enableId { "dbEnable" };
const juce::Identifier mainId { "dbMain" };
const juce::Identifier ampId { "dbAmp" };
const juce::Identifier ratioId { "dbRatio" };
const juce::Identifier sensId { "dbSens" };
const juce::Identifier muteId { "dbMute" };

constexpr double peakSmoothingMs = 0.8;
constexpr double preAmpPeakLevel = 0.25; // lights the PreAmp lamp: -12 dBFS after the pre-amplifier
} // namespace

HalcoryAudioProcessor::HalcoryAudioProcessor (const juce::String& updateOrigin)
    : kaver::EffectProcessor (halcory::product, updateOrigin)
{
    enableParameter = kaver::addParameterTo (*this, kaver::makeBoolParameter (enableId.toString(), "Enable", true));
    mainParameter = kaver::addParameterTo (*this, kaver::makeFloatParameter (mainId.toString(), "Main", 0.7f));
    ampParameter = kaver::addParameterTo (*this, kaver::makeFloatParameter (ampId.toString(), "Amp", 0.0f));
    ratioParameter = kaver::addParameterTo (*this, kaver::makeFloatParameter (ratioId.toString(), "Ratio", 0.8f));
    sensParameter = kaver::addParameterTo (*this, kaver::makeFloatParameter (sensId.toString(), "Sens", 0.6f));
    muteParameter = kaver::addParameterTo (*this, kaver::makeBoolParameter (muteId.toString(), "Mute", false));
    startBackgroundTasks();
}

HalcoryAudioProcessor::~HalcoryAudioProcessor() = default;

const juce::String HalcoryAudioProcessor::getName() const
{
    return "Halcory";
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

    dsp.designDetectorFilters (sampleRate, ! isMono);
    dsp.signalDetected.store (false, std::memory_order_relaxed);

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
    if (! dsp.autoDetectDone)
        return;

    // From the audio thread: the host hears of it as an ordinary parameter change.
    const auto sens = halcory::ControlMapping::sensForThreshold (dsp.detectedThreshold);
    if (! kaver::approximatelyEqual (sens, sensParameter->get()))
        sensParameter->setValueNotifyingHost (sensParameter->convertTo0to1 (sens));

    dsp.autoDetectDone = false;
}

juce::AudioProcessorEditor* HalcoryAudioProcessor::createEditor()
{
    return new HalcoryAudioProcessorEditor (*this);
}

void HalcoryAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement settings (kaver::settingsTag);
    settings.setAttribute (enableId, kaver::isOn (*enableParameter) ? 1 : 0);
    settings.setAttribute (mainId, static_cast<double> (mainParameter->get()));
    settings.setAttribute (ampId, static_cast<double> (ampParameter->get()));
    settings.setAttribute (ratioId, static_cast<double> (ratioParameter->get()));
    settings.setAttribute (sensId, static_cast<double> (sensParameter->get()));
    settings.setAttribute (muteId, kaver::isOn (*muteParameter) ? 1 : 0);
    copyXmlToBinary (settings, destData);
}

void HalcoryAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto settings = kaver::readSettings (data, sizeInBytes);
    if (settings == nullptr)
        return;

    // Only values that change are written, so a reload of the same settings tells the host nothing.
    const auto loadSwitch = [&settings] (juce::AudioParameterBool& parameter, const juce::Identifier& id)
    {
        const bool current = kaver::isOn (parameter);
        const bool loaded = settings->getDoubleAttribute (id, current ? 1.0 : 0.0) != 0.0;
        if (loaded != current)
            parameter.setValueNotifyingHost (loaded ? 1.0f : 0.0f);
    };

    const auto loadFloat = [&settings] (juce::AudioParameterFloat& parameter, const juce::Identifier& id)
    {
        const auto current = parameter.get();
        const auto loaded = static_cast<float> (settings->getDoubleAttribute (id, static_cast<double> (current)));

        // "nan" would pass the clamp and leave the control, and the audio, at NaN: kept as it is.
        if (std::isnan (loaded) || kaver::approximatelyEqual (loaded, current))
            return;
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (loaded));
    };

    loadSwitch (*enableParameter, enableId);
    loadFloat (*mainParameter, mainId);
    loadFloat (*ampParameter, ampId);
    loadFloat (*ratioParameter, ratioId);
    loadFloat (*sensParameter, sensId);
    loadSwitch (*muteParameter, muteId);
}
} // namespace halcory

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new halcory::HalcoryAudioProcessor();
}
