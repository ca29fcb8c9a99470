#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace host
{
// Loads a built plug-in binary (a .vst3 bundle, a .clap file, or a VST2 shared object) through
// JUCE's plug-in hosting, the way a host would; CLAP through our own format (clap/). Must run on the message thread.
class PluginLoader
{
public:
    PluginLoader();

    juce::PluginDescription describe (const juce::File& plugin);
    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& plugin, double sampleRate, int blockSize);
    // A fresh instance of a plug-in described before, without looking at its binary again.
    std::unique_ptr<juce::AudioPluginInstance> instantiate (const juce::PluginDescription& description,
                                                            double sampleRate, int blockSize);

private:
    juce::AudioPluginFormat& formatFor (const juce::File& plugin);

    juce::AudioPluginFormatManager formats;
};
} // namespace host
