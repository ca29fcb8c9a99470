#pragma once

#include "DSP.h"
#include "shared/processing/EffectProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <cstring>

// Vintrel's processor: five parameters, two buses, the engine fed each sample's controls, and the
// settings saved as a small XML document.
class VintrelAudioProcessor : public kaver::EffectProcessor
{
public:
    // updateOrigin: the server the update check asks; tests point it at one of their own.
    explicit VintrelAudioProcessor (const juce::String& updateOrigin = kaver::makerOrigin());
    ~VintrelAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;

    using kaver::EffectProcessor::processBlock;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<double>&, juce::MidiBuffer&) override {}
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}

    juce::AudioProcessorEditor* createEditor() override;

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
    // The control values as the parameters hold them.
    struct ControlReading
    {
        float main = 0, warmth = 0, output = 0;
        std::uint32_t monitor = 0; // 1 when on: four bytes, so that the reading has no padding

        // Whether any value differs in its bits, told by one comparison of the four at once.
        bool differsFrom (const ControlReading& other) const noexcept
        {
            std::uint64_t ours[2], theirs[2];
            static_assert (sizeof (ControlReading) == sizeof (ours));
            std::memcpy (ours, this, sizeof (ours));
            std::memcpy (theirs, &other, sizeof (theirs));
            return ((ours[0] ^ theirs[0]) | (ours[1] ^ theirs[1])) != 0;
        }
    };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VintrelAudioProcessor)
};
