#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace host
{
// A "--set key=value" request: value is the normalised 0 ... 1 value. The key may be the
// parameter's host identifier, the identifier the plug-in declared (for JUCE VST3 plug-ins the
// host sees its hash), its name (any case) or its index.
struct ParameterAssignment
{
    juce::String key;
    float value = 0;

    static ParameterAssignment parse (const juce::String& text);
    juce::AudioProcessorParameter& find (juce::AudioProcessor& processor) const;
    void apply (juce::AudioProcessor& processor) const;
};

juce::String parameterIdentifier (const juce::AudioProcessorParameter& parameter);
} // namespace host
