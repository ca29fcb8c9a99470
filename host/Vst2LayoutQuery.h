#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace host
{
// JUCE's VST2 hosting judges a layout by its channel counts alone. A VST2 host asks the plug-in
// itself, with effSetSpeakerArrangement; this does the same and then gives the plug-in back the
// layout it had. Nothing is returned for a plug-in that is not a VST2.
std::optional<bool> askVst2PluginForLayout (juce::AudioPluginInstance& instance,
                                            const juce::AudioProcessor::BusesLayout& layout);
} // namespace host
