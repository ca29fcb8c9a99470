#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace host
{
// Runs audio through a processor block by block, as a host's audio thread would: the processor's
// buses are set to the audio's channel count, it is prepared, and each block is processed in
// place in single or double precision.
struct RenderSettings
{
    double sampleRate = 44100.0;
    int blockSize = 512;
    bool doublePrecision = false;
};

class Renderer
{
public:
    using Progress = std::function<void (juce::int64 done, juce::int64 total)>;

    // Sets a mono or stereo layout on both main buses; throws HostError when refused.
    static void configureLayout (juce::AudioProcessor& processor, int numChannels);

    // Sets the layout, precision, rate and block size and prepares the processor; throws
    // HostError for settings the processor cannot take.
    static void prepare (juce::AudioProcessor& processor, int numChannels, const RenderSettings& settings);

    // Renders the whole buffer through a prepared processor, which keeps its state for the next
    // call; returns the output, with as many channels as the processor's main output.
    static juce::AudioBuffer<double> process (juce::AudioProcessor& processor, const juce::AudioBuffer<double>& input,
                                              const RenderSettings& settings, const Progress& progress = {});

    // The same into an output made beforehand, at least as long as the input,
    // whose first channels it overwrites: nothing is allocated, so timing it times the processing
    // and the copies a host makes around it.
    static void processInto (juce::AudioProcessor& processor, const juce::AudioBuffer<double>& input,
                             juce::AudioBuffer<double>& output, const RenderSettings& settings,
                             const Progress& progress = {});

    // Prepares, processes and releases: one pass from a fresh start.
    static juce::AudioBuffer<double> render (juce::AudioProcessor& processor, const juce::AudioBuffer<double>& input,
                                             const RenderSettings& settings, const Progress& progress = {});
};
} // namespace host
