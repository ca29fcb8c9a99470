#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace host
{
// CLAP as one more of JUCE's plug-in formats, so that a .clap file loads through the same
// AudioPluginFormatManager as a .vst3 bundle or a VST2 shared object. Message thread only.
class ClapPluginFormat final : public juce::AudioPluginFormat
{
public:
    static constexpr const char* formatName = "CLAP";

    juce::String getName() const override { return formatName; }
    void findAllTypesForFile (juce::OwnedArray<juce::PluginDescription>& results, const juce::String& path) override;
    bool fileMightContainThisPluginType (const juce::String& path) override;
    juce::String getNameOfPluginFromIdentifier (const juce::String& path) override;
    bool pluginNeedsRescanning (const juce::PluginDescription&) override { return false; }
    bool doesPluginStillExist (const juce::PluginDescription& description) override;
    bool canScanForPlugins() const override { return true; }
    bool isTrivialToScan() const override { return false; }
    juce::StringArray searchPathsForPlugins (const juce::FileSearchPath& directories, bool recursive, bool) override;
    juce::FileSearchPath getDefaultLocationsToSearch() override;
    bool requiresUnblockedMessageThreadDuringCreation (const juce::PluginDescription&) const override { return false; }

private:
    void createPluginInstance (const juce::PluginDescription& description, double initialSampleRate,
                               int initialBufferSize, PluginCreationCallback callback) override;
};
} // namespace host
