#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace host
{
// The "info" command: what a host learns about a plug-in, printed as plain text.
struct InfoReport
{
    static juce::String describe (const juce::File& pluginFile, const juce::PluginDescription& description,
                                  juce::AudioPluginInstance& instance);

    struct NamedLayout
    {
        const char* name;
        juce::AudioChannelSet input, output;
    };
    static std::vector<NamedLayout> probedLayouts();
};
} // namespace host
