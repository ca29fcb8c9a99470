#pragma once

#include "AudioFiles.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace host
{
// Renders one recording through several plug-ins, the way a host's audio thread would, and
// compares the CPU time each one needs with the first one's.
class SideBySide
{
public:
    struct Settings
    {
        int blockSize = 512;
        int runs = 3; // each plug-in's fastest run counts: the one least disturbed by the rest of the machine
    };

    struct Measurement
    {
        juce::String name, format, fileName;
        double processingSeconds = 0; // CPU seconds for the whole recording
    };

    // Loads every plug-in at its default settings, renders the recording through each in turn,
    // in single precision, settings.runs times, and unloads them; throws HostError when one
    // cannot be loaded or refuses the recording's channel count.
    static std::vector<Measurement> measure (const std::vector<juce::File>& plugins, const Recording& recording,
                                             const Settings& settings);

    // A Markdown table: each plug-in's real-time factor (audio seconds per processing second)
    // and its processing time as a multiple of the first plug-in's.
    static juce::String table (const std::vector<Measurement>& measurements, double audioSeconds);
};
} // namespace host
