#pragma once

#include "AudioFileFormat.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string>

namespace host
{
class AudioFileReader;

struct Recording
{
    juce::AudioBuffer<double> audio;
    double sampleRate = 0;
    AudioFileFormat format;
};

// Whole recordings in and out of audio files (AudioFileReader, AudioFileWriter); both throw
// HostError with a one-line reason.
struct AudioFiles
{
    static Recording read (const juce::File& file);
    // The same from any stream; `name` stands for it in the reasons.
    static Recording read (std::unique_ptr<juce::InputStream> stream, const std::string& name);
    static Recording read (AudioFileReader& reader);

    // Quantises the samples to the format and writes them; nothing is left at `file` on failure.
    static void write (const juce::File& file, const juce::AudioBuffer<double>& audio, double sampleRate,
                       const AudioFileFormat& format);
};
} // namespace host
