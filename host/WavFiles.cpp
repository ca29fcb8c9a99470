/*
 * Moves audio between WAV files and sample buffers through JUCE's WAV format. Reading checks the
 * chunk sizes before JUCE's reader sees the stream, then limits the length and the channel count
 * before it allocates the buffer, so a damaged header is turned down or cut short first. Samples
 * pass through single precision both ways, while callers hold them in double.
 */
#include "WavFiles.h"

#include "HostError.h"
#include "WavChunks.h"

namespace host
{
namespace
{
    // Far more than any recording the tool renders; JUCE reads a damaged channel count of -1278 as
    // 4294966018.
    constexpr unsigned int maximumChannels = 64;
} // namespace

Recording WavFiles::read (const juce::File& file)
{
    if (! file.existsAsFile())
        throw HostError ("no such file: " + file.getFullPathName().toStdString());
    return read (file.createInputStream(), file.getFullPathName().toStdString());
}

Recording WavFiles::read (std::unique_ptr<juce::InputStream> stream, const std::string& name)
{
    if (stream == nullptr)
        throw HostError ("cannot open " + name);

    // This has to come before createReaderFor, which walks the chunks itself; the search puts the
    // stream back at its start position.
    if (const auto chunk = WavChunks::findChunkLongerThanTheStream (*stream); chunk.isNotEmpty())
        throw HostError ("damaged WAV file (its \"" + chunk.toStdString() + "\" chunk runs past the end): " + name);

    const auto streamLength = stream->getTotalLength();
    juce::WavAudioFormat wav;
    // The reader takes over the stream, and the true makes JUCE delete it if no reader can be
    // made.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (stream.release(), true));
    if (reader == nullptr)
        throw HostError ("not a readable WAV file: " + name);

    // A damaged header can claim gigabytes in a file of a few bytes: no more frames are read than
    // the file's bytes can carry (JUCE fills the ones it lacks with silence).
    const auto bytesPerFrame = std::max<juce::int64> (1, juce::int64 { reader->numChannels } * reader->bitsPerSample / 8);
    // A stereo 16-bit frame takes 2 * 16 / 8 = 4 bytes, so a 1000-byte stream gives at most 250
    // frames whatever its header claims. A negative stream length means unknown, and the header's
    // length is then used as it is. The minimum of 1 byte above keeps a header with no channels
    // from dividing by zero before the check below rejects it.
    const auto length = streamLength < 0 ? reader->lengthInSamples
                                         : std::min (reader->lengthInSamples, streamLength / bytesPerFrame);

    // The buffer takes its sizes as int, so these limits must hold before the casts below.
    if (reader->numChannels < 1 || reader->numChannels > maximumChannels || length > std::numeric_limits<int>::max()
        || reader->sampleRate <= 0)
        throw HostError ("unsupported WAV file: " + name);

    const auto numChannels = static_cast<int> (reader->numChannels);
    const auto numSamples = static_cast<int> (length);
    juce::AudioBuffer<float> samples (numChannels, numSamples);
    if (! reader->read (&samples, 0, numSamples, 0, true, true))
        throw HostError ("could not read the samples of " + name);

    Recording recording;
    recording.audio.makeCopyOf (samples);
    recording.sampleRate = reader->sampleRate;
    recording.bitsPerSample = static_cast<int> (reader->bitsPerSample);
    return recording;
}

void WavFiles::write (const juce::File& file, const juce::AudioBuffer<double>& audio, double sampleRate, int bitsPerSample)
{
    juce::WavAudioFormat wav;
    if (! wav.getPossibleBitDepths().contains (bitsPerSample))
        throw HostError ("WAV files cannot hold " + std::to_string (bitsPerSample) + "-bit samples");

    // JUCE's file stream appends to an existing file, so the old one is removed first. The bit
    // depth is checked before this, and a wrong one leaves the old file alone.
    file.deleteFile();
    auto stream = file.createOutputStream();
    if (stream == nullptr)
        throw HostError ("cannot write " + file.getFullPathName().toStdString());

    // The stream is only lent here: when no writer comes back, it still belongs to the unique_ptr,
    // which closes it.
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate,
                                                                          static_cast<unsigned int> (audio.getNumChannels()),
                                                                          bitsPerSample, {}, 0));
    if (writer == nullptr)
        throw HostError ("cannot write a WAV file with these settings: " + file.getFullPathName().toStdString());
    stream.release(); // the writer owns it now

    juce::AudioBuffer<float> samples;
    samples.makeCopyOf (audio);
    if (! writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()))
        throw HostError ("could not write the samples of " + file.getFullPathName().toStdString());
}
} // namespace host
