#pragma once

#include "DSP.h"
#include "shared/processing/DoublePrecisionBridge.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// Vintrel's processor: five parameters, two buses, the engine fed sample by sample, and the
// settings saved as a small XML document.
class VintrelAudioProcessor : public juce::AudioProcessor
{
public:
    VintrelAudioProcessor();
    ~VintrelAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override {}
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<double>&, juce::MidiBuffer&) override {}
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    bool supportsDoublePrecisionProcessing() const override { return true; }

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    juce::AudioParameterBool* enableParameter = nullptr;
    juce::AudioParameterFloat* mainParameter = nullptr;
    juce::AudioParameterFloat* warmthParameter = nullptr;
    juce::AudioParameterFloat* outputParameter = nullptr;
    juce::AudioParameterBool* monitorParameter = nullptr;

    vintrel::CDSP dsp;

    // Published for the editor; relaxed loads and stores, a stale read only delays a display.
    std::atomic<double> meterLevel { 0.0 };
    std::atomic<bool> isDecibel { false };

private:
    kaver::DoublePrecisionBridge singlePrecision;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VintrelAudioProcessor)
};
