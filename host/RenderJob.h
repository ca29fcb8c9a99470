#pragma once

#include "AudioFileFormat.h"
#include "LoudnessMeter.h"
#include "ParameterAssignment.h"
#include "Renderer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>
#include <vector>

namespace host
{
class AudioFileReader;
class AudioFileWriter;
class PluginLoader;

struct RenderRequest
{
    juce::File input, output;
    RenderSettings settings;             // the sample rate is the input's
    std::optional<Container> container;  // --format; otherwise the output's extension decides
    std::optional<SampleFormat> samples; // --bits; otherwise AudioFileFormat::defaultSamples
    std::vector<ParameterAssignment> assignments;

    // Throws HostError when the output's extension names no format and --format is not given, or
    // the format cannot hold the samples.
    AudioFileFormat outputFormat() const;
};

struct RenderedFile
{
    juce::String pluginName;
    AudioFileFormat inputFormat, outputFormat;
    juce::int64 frames = 0;
    double sampleRate = 0;
    LoudnessReport input, output;   // the output as written, after quantising
    juce::int64 clippedSamples = 0; // beyond full scale, which whole-number samples cannot hold
};

// One file through a fresh plug-in instance into one output file, streamed piece by piece, on
// the threads a host would use: the instance is made, set and prepared on the message thread (in
// the constructor), renders on whichever single thread calls run(), and is released and
// destroyed with the job, on the message thread again. The output appears only when complete.
class RenderJob
{
public:
    // Opens the input, loads and prepares the plug-in and opens the output; throws HostError.
    RenderJob (PluginLoader& loader, const juce::PluginDescription& plugin, const RenderRequest& request);
    ~RenderJob();

    // Renders and measures every frame and puts the output file in place; throws HostError.
    void run (const Renderer::Progress& progress = {});

    // What run() did.
    const RenderedFile& result() const { return rendered; }

private:
    const RenderRequest request;
    std::unique_ptr<AudioFileReader> reader;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<LoudnessMeter> inputMeter, outputMeter;
    std::unique_ptr<AudioFileWriter> writer;
    RenderedFile rendered;
};
} // namespace host
