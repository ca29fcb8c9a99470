#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace host
{
struct Recording
{
    juce::AudioBuffer<double> audio;
    double sampleRate = 0;
    int bitsPerSample = 0;
};

// WAV input and output for the host tool; both throw HostError with a one-line reason.
struct WavFiles
{
    static Recording read (const juce::File& file);
    // The same from any stream; `name` stands for it in the reasons.
    static Recording read (std::unique_ptr<juce::InputStream> stream, const std::string& name);
    static void write (const juce::File& file, const juce::AudioBuffer<double>& audio, double sampleRate, int bitsPerSample);
};
} // namespace host
