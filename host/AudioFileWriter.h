#pragma once

#include "AudioFileFormat.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace host
{
// Writes an audio file through libsndfile into a hidden file beside the target, which takes the
// target's place only when every frame is written: a failure leaves no partial file behind, and
// a file already at the target stays as it was.
class AudioFileWriter
{
public:
    // Throws HostError when the format cannot hold the samples or the file cannot be created.
    AudioFileWriter (const juce::File& target, const AudioFileFormat& format, int numChannels, double sampleRate);
    ~AudioFileWriter();

    AudioFileWriter (const AudioFileWriter&) = delete;
    AudioFileWriter& operator= (const AudioFileWriter&) = delete;

    // Writes the first `numFrames` frames of `audio`, whose samples must already be quantised to
    // the format (SampleFormat::quantise); throws HostError when the disk refuses them or a WAV or
    // AIFF file would pass its 4 GB limit.
    void write (const juce::AudioBuffer<double>& audio, int numFrames);

    // Finishes the file and moves it to the target; throws HostError when that fails.
    void commit();

private:
    struct Handle;

    juce::File target;
    AudioFileFormat format;
    juce::TemporaryFile temporary;
    std::unique_ptr<Handle> handle;
    juce::int64 bytesWritten = 0;
    std::vector<int> wholeSamples;
    std::vector<float> floatSamples;
};
} // namespace host
