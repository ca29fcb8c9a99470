#pragma once

#include "AudioFileFormat.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <vector>

namespace host
{
// Reads a WAV, RF64, W64, AIFF or FLAC file piece by piece through libsndfile, from any seekable
// stream. Samples come as doubles, whole numbers scaled so that full scale is exactly 1.0.
class AudioFileReader
{
public:
    // Throws HostError with libsndfile's reason when the file is not one of those formats or its
    // header is damaged. `name` stands for the stream in the reasons.
    AudioFileReader (std::unique_ptr<juce::InputStream> stream, std::string name);
    explicit AudioFileReader (const juce::File& file);
    ~AudioFileReader();

    AudioFileReader (const AudioFileReader&) = delete;
    AudioFileReader& operator= (const AudioFileReader&) = delete;

    int getNumChannels() const;
    double getSampleRate() const;
    AudioFileFormat getFormat() const;
    // As the header says; a file cut short holds fewer.
    juce::int64 getLengthInFrames() const;
    const std::string& getName() const { return name; }

    // Reads the next frames into the start of `audio` (as many as it has samples; the channel
    // counts must match) and returns how many it read: fewer only at the end of the file.
    // Throws HostError when the file cannot be decoded.
    int read (juce::AudioBuffer<double>& audio);

private:
    struct Handle;

    std::string name;
    std::unique_ptr<juce::InputStream> stream;
    std::unique_ptr<Handle> handle;
    std::vector<double> interleaved;
};
} // namespace host
