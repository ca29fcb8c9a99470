#pragma once

#include "AudioFiles.h"
#include "ParameterAssignment.h"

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

    // A plug-in, at its default settings apart from the assignments.
    struct Contender
    {
        juce::File plugin;
        std::vector<ParameterAssignment> assignments;
    };

    struct Measurement
    {
        juce::String name, settings, format, fileName; // settings: those other than the defaults
        double processingSeconds = 0;                    // CPU seconds for the whole recording
    };

    // Loads every plug-in and sets its assignments, renders the recording through each in turn,
    // in single precision, settings.runs times, and unloads them; throws HostError when one
    // cannot be loaded, has no such parameter or refuses the recording's channel count.
    static std::vector<Measurement> measure (const std::vector<Contender>& contenders, const Recording& recording,
                                             const Settings& settings);

    // A Markdown table: each plug-in's real-time factor (audio seconds per processing second)
    // and its processing time as a multiple of the first plug-in's. A plug-in's settings other
    // than its defaults follow its name.
    static juce::String table (const std::vector<Measurement>& measurements, double audioSeconds);
};
} // namespace host
