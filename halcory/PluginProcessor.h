#pragma once

#include "Controls.h"
#include "engine/DSP.h"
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

    juce::AudioParameterBool* enableParameter = switchParameter (controls::enable);
    juce::AudioParameterFloat* mainParameter = continuousParameter (controls::main);
    juce::AudioParameterFloat* ampParameter = continuousParameter (controls::amp);
    juce::AudioParameterFloat* ratioParameter = continuousParameter (controls::ratio);
    juce::AudioParameterFloat* sensParameter = continuousParameter (controls::sens);
    juce::AudioParameterBool* muteParameter = switchParameter (controls::mute);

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
