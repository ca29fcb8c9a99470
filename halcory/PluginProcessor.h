#pragma once

#include "Controls.h"
#include "engine/DSP.h"
#include "shared/controls/ParameterHandles.h"
#include "shared/processing/EffectProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace halcory
{
// Halcory's processor: six parameters, two buses, the engine fed one block at a time, Auto Detect results written back to "dbSens", and the settings saved
// as a small XML document.
class HalcoryAudioProcessor : public kaver::EffectProcessor
{
public:
    // updateOrigin: the server the update check asks; tests point it at one of their own.
    explicit HalcoryAudioProcessor (const juce::String& updateOrigin = kaver::makerOrigin());

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;

    using kaver::EffectProcessor::processBlock;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;

    juce::AudioProcessorEditor* createEditor() override;

    // Found once, in table order; the names below are the ones the audio thread and the window use.
    const kaver::ParameterHandles<controls::all> controlParameters { *this };
    juce::AudioParameterBool* enableParameter = controlParameters.get<controls::enable>();
    juce::AudioParameterFloat* mainParameter = controlParameters.get<controls::main>();
    juce::AudioParameterFloat* ampParameter = controlParameters.get<controls::amp>();
    juce::AudioParameterFloat* ratioParameter = controlParameters.get<controls::ratio>();
    juce::AudioParameterFloat* sensParameter = controlParameters.get<controls::sens>();
    juce::AudioParameterBool* muteParameter = controlParameters.get<controls::mute>();

    halcory::CDSP dsp;

    // For the window: the Auto Detect key asks the audio thread to measure the noise; the lamps
    // show what the last processed block heard.
    void requestAutoDetect() noexcept { dsp.requestAutoDetect(); }
    bool isVoiceDetected() const noexcept { return dsp.isVoiceDetected(); }
    bool isPreAmpPeaking() const noexcept { return dsp.isPreAmpPeaking(); }

private:
    void applyAutoDetectResult();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HalcoryAudioProcessor)
};
} // namespace halcory
