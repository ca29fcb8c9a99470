#pragma once

#include "DoublePrecisionBridge.h"
#include "shared/controls/Control.h"
#include "shared/controls/SavedControls.h"
#include "shared/update/MakerSite.h"
#include "shared/update/UpdateCheck.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace kaver
{
// What both plug-ins answer alike: an audio effect for mono or stereo material (the input the same
// layout as the output) with one program, no MIDI, no tail and an editor, whose real work happens
// in double precision, whose parameters are its table of controls and whose settings are those
// controls, saved as one XML element. A single-precision block is run through the double path by a
// bridge whose buffer is made in prepareSinglePrecision (call it from prepareToPlay), so neither
// path allocates on the audio thread.
class EffectProcessor : public juce::AudioProcessor
{
public:
    // A stereo main input "Input" and a stereo main output "Output", both active, and a parameter
    // for each control, in table order. The update check asks the server at updateOrigin about
    // this product once startBackgroundTasks() is called.
    EffectProcessor (const Product& product, ControlTable controls, LoadingRules loadingRules,
                     const juce::String& updateOrigin = makerOrigin());

    const juce::String getName() const override { return productName; }

    // The last step of a plug-in's construction: starts the update check, at most once.
    void startBackgroundTasks() { updateCheck.start(); }

    // Set once the maker's server has confirmed that a newer version exists; read by the editor.
    std::atomic<bool> updateAvailable { false };

    void releaseResources() override {}

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override
    {
        const auto output = layouts.getMainOutputChannelSet();
        if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
            return false;
        return layouts.getMainInputChannelSet() == output;
    }

    using juce::AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        singlePrecision.process (buffer, [this, &midi] (juce::AudioBuffer<double>& doubles) { processBlock (doubles, midi); });
    }
    bool supportsDoublePrecisionProcessing() const override { return true; }

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    // Hosts list the one program (a VST3 host as the only entry of a program list), and a program
    // without a name fails validation. Nothing stores or compares it.
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    // The controls' attributes in table order, then whatever the plug-in saves beside them; loading
    // reads them back by the plug-in's rules and ignores a blob that is not its settings.
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

protected:
    // A plug-in's settings beside its controls, written after them and read after them.
    virtual void saveMoreSettings (juce::XmlElement&) const {}
    virtual void loadMoreSettings (const juce::XmlElement&) {}

    void prepareSinglePrecision (int samplesPerBlock)
    {
        singlePrecision.prepare (juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels()), samplesPerBlock);
    }

private:
    const juce::String productName;
    const ControlTable controlTable;
    const LoadingRules loadingRules;
    DoublePrecisionBridge singlePrecision;
    UpdateCheck updateCheck; // after the flag it writes, so that it is destroyed first
};
} // namespace kaver
