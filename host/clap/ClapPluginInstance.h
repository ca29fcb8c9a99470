#pragma once

#include "ClapEventLists.h"
#include "ClapHost.h"
#include "ClapModule.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <mutex>

namespace host
{
class ClapParameter;
class ClapEditor;

// A CLAP plug-in hosted through the CLAP C API, seen as JUCE's hosts see any plug-in, so that
// every mode of the tool drives it through the code it drives VST3 and VST2 plug-ins with.
// Made, prepared, saved, restored, released and destroyed on the message thread (CLAP's main
// thread); processBlock is CLAP's audio thread: it starts processing there and hands over what
// the host set since the last block as parameter events at the block's start. Saving or loading
// settings first hands over what the host set, as a flush, so that a saved state holds it.
class ClapPluginInstance final : public juce::AudioPluginInstance, private ClapHost::Client
{
public:
    // Makes and initialises the plug-in with this id; throws HostError when it cannot.
    ClapPluginInstance (std::shared_ptr<ClapModule> module, const clap_plugin_descriptor& descriptor);
    ~ClapPluginInstance() override;

    static juce::PluginDescription describe (const ClapModule& module, const clap_plugin_descriptor& descriptor,
                                             int numInputChannels, int numOutputChannels);
    static int uniqueIdOf (const char* clapId);

    void fillInPluginDescription (juce::PluginDescription& description) const override;
    const juce::String getName() const override { return descriptor.name; }

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    bool supportsDoublePrecisionProcessing() const override { return doublePrecision; }
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    bool hasEditor() const override { return gui != nullptr; }
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override { return 0; } // CLAP has no programs; as JUCE shows a VST3 without any
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    // For the window: the plug-in and its gui extension, and the editor now showing them.
    const clap_plugin& plugin() const noexcept { return *clapPlugin; }
    void editorGone (ClapEditor& editor) noexcept;

protected:
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;
    void processorLayoutsChanged() override;

private:
    struct Created;
    ClapPluginInstance (std::shared_ptr<ClapModule> module, const clap_plugin_descriptor& descriptor, Created created);

    template <typename Sample> void process (juce::AudioBuffer<Sample>& buffer);
    void collectHostChanges (uint32_t time) noexcept;
    void flushWhileInactive();
    void handOverHostChanges();
    void readParameterValues();
    static void receive (void* instance, const clap_event_header& event);
    ClapParameter* parameterWithId (clap_id id) const noexcept;
    std::optional<clap_id> configFor (int inputChannels, int outputChannels) const;

    // ClapHost::Client
    void parametersChangedByPlugin (clap_param_rescan_flags flags) override;
    void parameterFlushRequested() override;
    void latencyChanged() override;
    bool editorResizeRequested (uint32_t width, uint32_t height) override;
    void editorClosedByPlugin() override;

    std::shared_ptr<ClapModule> module;
    const clap_plugin_descriptor& descriptor;
    std::unique_ptr<ClapHost> clapHost;
    const clap_plugin* clapPlugin = nullptr;
    const clap_plugin_params* params = nullptr;
    const clap_plugin_state* state = nullptr;
    const clap_plugin_audio_ports* audioPorts = nullptr;
    const clap_plugin_audio_ports_config* audioPortsConfig = nullptr;
    const clap_plugin_latency* latency = nullptr;
    const clap_plugin_tail* tail = nullptr;
    const clap_plugin_gui* gui = nullptr;
    bool doublePrecision = false;

    std::vector<ClapParameter*> clapParameters;
    ClapInputEvents inputEvents;
    ClapOutputEvents outputEvents;
    std::vector<float*> channels32;
    std::vector<double*> channels64;

    std::atomic<bool> active{false};
    std::atomic<bool> processing{false};
    // CLAP's audio thread is a role: process calls hold it, and so does a flush of the host's
    // changes into an active plug-in between them, so the two never overlap.
    std::mutex audioThreadRole;
    double activeSampleRate = 0.0;
    int activeBlockSize = 0;
    int64_t steadyTime = 0;
    ClapEditor* editor = nullptr;
    // Calls queued for the message thread must not outlive the instance they were queued for.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
};
} // namespace host
