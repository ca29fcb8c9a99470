#pragma once

#include "Controls.h"
#include "engine/DSP.h"
#include "shared/controls/ParameterHandles.h"
#include "shared/processing/EffectProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <cstring>

namespace vintrel
{
// Vintrel's processor: five parameters, two buses, the engine fed each sample's controls, and the
// settings saved as a small XML document.
class VintrelAudioProcessor : public kaver::EffectProcessor
{
public:
    // updateOrigin: the server the update check asks; tests point it at one of their own.
    explicit VintrelAudioProcessor (const juce::String& updateOrigin = kaver::makerOrigin());

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;

    // Both precisions run the engine on the host's samples themselves.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<double>&, juce::MidiBuffer&) override {}
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}

    juce::AudioProcessorEditor* createEditor() override;

    // Found once, in table order; the names below are the ones the audio thread and the window use.
    const kaver::ParameterHandles<controls::all> controlParameters { *this };
    juce::AudioParameterBool* enableParameter = controlParameters.get<controls::enable>();
    juce::AudioParameterFloat* mainParameter = controlParameters.get<controls::main>();
    juce::AudioParameterFloat* warmthParameter = controlParameters.get<controls::warmth>();
    juce::AudioParameterFloat* outputParameter = controlParameters.get<controls::output>();
    juce::AudioParameterBool* monitorParameter = controlParameters.get<controls::monitor>();

    vintrel::CDSP dsp;

    // Published for the editor; relaxed loads and stores, a stale read only delays a display.
    std::atomic<double> meterLevel { 0.0 };
    std::atomic<bool> isDecibel { false };

private:
    // The unit of the main read-out, beside the controls.
    void saveMoreSettings (juce::XmlElement& settings) const override;
    void loadMoreSettings (const juce::XmlElement& settings) override;

    template <typename Sample>
    void processSamples (juce::AudioBuffer<Sample>& buffer);

    // The control values as the parameters hold them, in their bits: two readings are the same
    // when their bits are, which one test of the four differences tells.
    struct ControlReading
    {
        std::uint32_t main = 0, warmth = 0, output = 0, monitor = 0; // monitor: 1 when on

        bool differsFrom (const ControlReading& other) const noexcept
        {
            return ((main ^ other.main) | (warmth ^ other.warmth) | (output ^ other.output) | (monitor ^ other.monitor)) != 0;
        }

        vintrel::CDSP::Controls controls() const noexcept;
    };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VintrelAudioProcessor)
};
} // namespace vintrel
