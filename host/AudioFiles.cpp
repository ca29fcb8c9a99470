/*
 * Moves whole recordings between memory and audio files. Two of the read overloads build an
 * AudioFileReader and hand it to the third, which pulls pieces until the reader returns zero,
 * gathers them per channel and then copies them into one buffer. Writing passes a quantised copy
 * of the samples to an AudioFileWriter, whose commit must come last.
 */
#include "AudioFiles.h"

#include "AudioFileReader.h"
#include "AudioFileWriter.h"
#include "HostError.h"

#include <algorithm>
#include <vector>

namespace host
{
namespace
{
    constexpr int framesPerRead = 65536;
} // namespace

Recording AudioFiles::read (const juce::File& file)
{
    AudioFileReader reader (file);
    return read (reader);
}

Recording AudioFiles::read (std::unique_ptr<juce::InputStream> stream, const std::string& name)
{
    AudioFileReader reader (std::move (stream), name);
    return read (reader);
}

Recording AudioFiles::read (AudioFileReader& reader)
{
    Recording recording;
    recording.sampleRate = reader.getSampleRate();
    recording.format = reader.getFormat();

    // Grows with what the file holds rather than with what its header claims.
    const auto numChannels = reader.getNumChannels();
    std::vector<std::vector<double>> channels (static_cast<size_t> (numChannels));
    juce::AudioBuffer<double> piece (numChannels, framesPerRead);
    size_t length = 0;
    for (int got = reader.read (piece); got > 0; got = reader.read (piece))
    {
        length += static_cast<size_t> (got);
        // Checked before the piece is stored, because AudioBuffer counts its samples in int and
        // the cast in setSize below relies on it.
        if (length > static_cast<size_t> (std::numeric_limits<int>::max()))
            throw HostError ("too long to hold in memory: " + reader.getName());
        // A read may fill only part of the piece, so just the first `got` frames are appended.
        for (int channel = 0; channel < numChannels; ++channel)
            channels[static_cast<size_t> (channel)].insert (channels[static_cast<size_t> (channel)].end(),
                                                            piece.getReadPointer (channel),
                                                            piece.getReadPointer (channel) + got);
    }

    recording.audio.setSize (numChannels, static_cast<int> (length));
    for (int channel = 0; channel < numChannels; ++channel)
        std::copy (channels[static_cast<size_t> (channel)].begin(), channels[static_cast<size_t> (channel)].end(),
                   recording.audio.getWritePointer (channel));
    return recording;
}

void AudioFiles::write (const juce::File& file, const juce::AudioBuffer<double>& audio, double sampleRate,
                        const AudioFileFormat& format)
{
    AudioFileWriter writer (file, format, audio.getNumChannels(), sampleRate);
    juce::AudioBuffer<double> quantised;
    // quantise changes its buffer in place, and the caller's audio is const.
    quantised.makeCopyOf (audio);
    format.samples.quantise (quantised, quantised.getNumSamples());
    writer.write (quantised, quantised.getNumSamples());
    writer.commit();
}
} // namespace host
