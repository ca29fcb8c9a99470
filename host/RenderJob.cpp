/*
 * Streams one input file through a plug-in instance into an output file, metering both sides. The
 * constructor does all the setup, and run() then repeats read, meter, process, quantise, meter and
 * write until the reader is empty. The results gather in rendered, whose loudness reports are
 * filled in at the end of run().
 */
#include "RenderJob.h"

#include "AudioFileReader.h"
#include "AudioFileWriter.h"
#include "HostError.h"
#include "PluginLoader.h"

namespace host
{
namespace
{
    // The audio goes through in pieces of whole blocks, so that the plug-in sees the same blocks
    // as if the file were rendered in one go.
    constexpr int framesPerPieceAtLeast = 16384;

    int framesPerPiece (int blockSize)
    {
        // Rounds up to whole blocks: a block size of 512 gives 32 blocks or 16384 frames, 1000
        // gives 17 blocks or 17000 frames, and 20000 gives a single block. Renderer::prepare() has
        // refused sizes below 1 before run() divides by one here.
        return blockSize * std::max (1, (framesPerPieceAtLeast + blockSize - 1) / blockSize);
    }
} // namespace

AudioFileFormat RenderRequest::outputFormat() const
{
    const auto chosen = container.has_value() ? container : AudioFileFormat::containerForExtension (output);
    if (! chosen.has_value())
        throw HostError ("cannot tell the format of " + output.getFullPathName().toStdString()
                         + " from its name: end it in .wav, .rf64, .w64, .aiff or .flac, or give --format");

    const AudioFileFormat format { *chosen, samples.value_or (AudioFileFormat::defaultSamples (*chosen)) };
    format.checkWritable (output);
    return format;
}

RenderJob::RenderJob (PluginLoader& loader, const juce::PluginDescription& plugin, const RenderRequest& renderRequest)
    : request (renderRequest)
{
    // The input is opened first because its rate and channel count configure the meter and the
    // plug-in.
    reader = std::make_unique<AudioFileReader> (request.input);
    rendered.inputFormat = reader->getFormat();
    rendered.outputFormat = request.outputFormat();
    rendered.sampleRate = reader->getSampleRate();

    auto settings = request.settings;
    settings.sampleRate = rendered.sampleRate;
    inputMeter = std::make_unique<LoudnessMeter> (reader->getNumChannels(), settings.sampleRate);

    instance = loader.instantiate (plugin, settings.sampleRate, settings.blockSize);
    rendered.pluginName = instance->getName();
    // The values are set before prepare(), so the plug-in prepares with them in place.
    for (const auto& assignment : request.assignments)
        assignment.apply (*instance);
    Renderer::prepare (*instance, reader->getNumChannels(), settings);

    // Asked after prepare(), which sets the bus layout and with it the output channel count.
    const auto outputChannels = instance->getTotalNumOutputChannels();
    outputMeter = std::make_unique<LoudnessMeter> (outputChannels, settings.sampleRate);
    writer =
        std::make_unique<AudioFileWriter> (request.output, rendered.outputFormat, outputChannels, settings.sampleRate);
}

RenderJob::~RenderJob()
{
    if (instance != nullptr)
        instance->releaseResources();
}

void RenderJob::run (const Renderer::Progress& progress)
{
    auto settings = request.settings;
    settings.sampleRate = rendered.sampleRate;
    const auto expectedFrames = reader->getLengthInFrames();
    juce::AudioBuffer<double> input (reader->getNumChannels(), framesPerPiece (settings.blockSize));

    for (auto got = reader->read (input); got > 0; got = reader->read (input))
    {
        // Only the file's last piece is short.
        input.setSize (input.getNumChannels(), got, true, false, true);
        inputMeter->add (input, got);

        auto output = Renderer::process (*instance, input, settings);
        // Quantising changes the buffer, so it has to precede both the meter and the writer for
        // the report to describe what is written.
        rendered.clippedSamples += rendered.outputFormat.samples.quantise (output, got);
        outputMeter->add (output, got);
        writer->write (output, got);

        rendered.frames += got;
        // If the reader delivers more frames than its stated length, the total grows along, so
        // progress does not pass 100%.
        if (progress)
            progress (rendered.frames, std::max (expectedFrames, rendered.frames));
    }

    // An exception in the loop skips this call, so a partial render is not committed.
    writer->commit();
    rendered.input = inputMeter->report();
    rendered.output = outputMeter->report();
}
} // namespace host
