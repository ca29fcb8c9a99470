/*
 * Lets libsndfile decode from a JUCE stream by giving it a table of callbacks that seek, read and
 * tell on that stream. The constructor opens the stream, then turns away encodings, channel counts
 * and sample rates the tool does not handle, so the getters and read() can rely on a valid header.
 * Each read() continues where the last one stopped and spreads libsndfile's interleaved frames
 * over the caller's channels.
 */
#include "AudioFileReader.h"

#include "HostError.h"
#include "SndfileOpening.h"

namespace host
{
namespace
{
    // Far more than any recording the tool renders, and it bounds what a damaged header can make
    // the reader allocate for a block of frames.
    constexpr int maximumChannels = 64;

    // The user pointer is the stream given to sf_open_virtual, so it must outlive the open file.
    juce::InputStream& streamOf (void* userData) { return *static_cast<juce::InputStream*> (userData); }

    sf_count_t streamLength (void* userData) { return streamOf (userData).getTotalLength(); }

    // Any `whence` other than SEEK_CUR and SEEK_END counts from the start. The result is the
    // position the stream really reached, which may differ from the one asked for.
    sf_count_t seekStream (sf_count_t offset, int whence, void* userData)
    {
        auto& stream = streamOf (userData);
        const auto origin = whence == SEEK_CUR   ? stream.getPosition()
                            : whence == SEEK_END ? stream.getTotalLength()
                                                 : 0;
        stream.setPosition (origin + offset);
        return stream.getPosition();
    }

    // Repeats until the request is met, since one stream read takes an int count and may return
    // less. A 3,000,000,000 byte request therefore needs at least two reads. End of stream or an
    // error ends the loop, and the bytes read so far are returned.
    sf_count_t readStream (void* destination, sf_count_t bytes, void* userData)
    {
        auto* bytesOut = static_cast<char*> (destination);
        sf_count_t done = 0;
        while (done < bytes)
        {
            const auto wanted = static_cast<int> (std::min<sf_count_t> (bytes - done, std::numeric_limits<int>::max()));
            const auto got = streamOf (userData).read (bytesOut + done, wanted);
            if (got <= 0)
                break;
            done += got;
        }
        return done;
    }

    // Fills the table's write slot; the file is opened for reading only.
    sf_count_t refuseWriting (const void*, sf_count_t, void*) { return 0; }

    sf_count_t tellStream (void* userData) { return streamOf (userData).getPosition(); }

    std::unique_ptr<juce::InputStream> openExisting (const juce::File& file)
    {
        // Checked first so that a missing file gets its own message; a file that exists but cannot
        // be opened is reported by the constructor.
        if (! file.existsAsFile())
            throw HostError ("no such file: " + file.getFullPathName().toStdString());
        return file.createInputStream();
    }

    std::optional<Container> containerOf (int format)
    {
        // The mask leaves only the container part of the code, without encoding and byte order.
        switch (format & SF_FORMAT_TYPEMASK)
        {
            case SF_FORMAT_WAV:
            case SF_FORMAT_WAVEX: return Container::wav;
            case SF_FORMAT_RF64: return Container::rf64;
            case SF_FORMAT_W64: return Container::w64;
            case SF_FORMAT_AIFF: return Container::aiff;
            case SF_FORMAT_FLAC: return Container::flac;
            default: return std::nullopt;
        }
    }

    std::optional<SampleFormat> samplesOf (int format)
    {
        // Signed and unsigned 8-bit both become plain 8-bit, because libsndfile hides the
        // difference when it decodes to doubles.
        switch (format & SF_FORMAT_SUBMASK)
        {
            case SF_FORMAT_PCM_S8:
            case SF_FORMAT_PCM_U8: return SampleFormat { 8, false };
            case SF_FORMAT_PCM_16: return SampleFormat { 16, false };
            case SF_FORMAT_PCM_24: return SampleFormat { 24, false };
            case SF_FORMAT_PCM_32: return SampleFormat { 32, false };
            case SF_FORMAT_FLOAT: return SampleFormat { 32, true };
            case SF_FORMAT_DOUBLE: return SampleFormat { 64, true };
            default: return std::nullopt; // companded and ADPCM encodings
        }
    }
} // namespace

// The class declares its stream before this handle, so the handle is destroyed first and sf_close
// can still use the stream.
struct AudioFileReader::Handle
{
    SF_VIRTUAL_IO io { streamLength, seekStream, readStream, refuseWriting, tellStream };
    SF_INFO info {};
    SNDFILE* file = nullptr;
    AudioFileFormat format;

    ~Handle()
    {
        if (file != nullptr)
            sf_close (file);
    }
};

AudioFileReader::AudioFileReader (const juce::File& file)
    : AudioFileReader (openExisting (file), file.getFullPathName().toStdString())
{
}

AudioFileReader::AudioFileReader (std::unique_ptr<juce::InputStream> source, std::string fileName)
    : name (std::move (fileName)), stream (std::move (source)), handle (std::make_unique<Handle>())
{
    // The callbacks dereference the stream unchecked, so a null one must stop here.
    if (stream == nullptr)
        throw HostError ("cannot open " + name);

    const auto opening =
        SndfileOpening::run ([this] { return sf_open_virtual (&handle->io, SFM_READ, &handle->info, stream.get()); });
    if (opening.file == nullptr)
        throw HostError ("cannot read " + name + ": " + opening.failure);
    // Stored before the checks below, so that the handle closes the file if one of them throws.
    handle->file = opening.file;

    const auto container = containerOf (handle->info.format);
    const auto samples = samplesOf (handle->info.format);
    if (! container.has_value() || ! samples.has_value())
        throw HostError ("cannot read " + name
                         + ": kaver-host reads PCM and floating-point WAV, RF64, W64, AIFF and FLAC files");
    // read() sizes its buffer from this count: 512 frames of 64 channels take 32768 doubles.
    if (handle->info.channels < 1 || handle->info.channels > maximumChannels)
        throw HostError ("cannot read " + name + ": " + std::to_string (handle->info.channels) + " channels (at most "
                         + std::to_string (maximumChannels) + ")");
    if (handle->info.samplerate < 1)
        throw HostError ("cannot read " + name + ": no sample rate");

    handle->format = { *container, *samples };
}

// Defined here because Handle is incomplete in the header, where unique_ptr could not delete it.
AudioFileReader::~AudioFileReader() = default;

int AudioFileReader::getNumChannels() const { return handle->info.channels; }
double AudioFileReader::getSampleRate() const { return handle->info.samplerate; }
AudioFileFormat AudioFileReader::getFormat() const { return handle->format; }
juce::int64 AudioFileReader::getLengthInFrames() const { return handle->info.frames; }

int AudioFileReader::read (juce::AudioBuffer<double>& audio)
{
    const auto numChannels = getNumChannels();
    jassert (audio.getNumChannels() == numChannels);
    const auto wanted = audio.getNumSamples();
    // The buffer is kept between calls, so blocks of equal size do not allocate again.
    interleaved.resize (static_cast<size_t> (wanted) * static_cast<size_t> (numChannels));

    const auto got = static_cast<int> (sf_readf_double (handle->file, interleaved.data(), wanted));
    // A short read is normal at the end of the file; only libsndfile's error state tells it from a
    // decoding failure.
    if (got < wanted && sf_error (handle->file) != SF_ERR_NO_ERROR)
        throw HostError ("cannot decode " + name + ": " + sf_strerror (handle->file));

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = audio.getWritePointer (channel);
        // In stereo, frame 3 of channel 1 comes from index 7. Samples of `audio` past the returned
        // count keep their old contents.
        for (int frame = 0; frame < got; ++frame)
            samples[frame] = interleaved[static_cast<size_t> (frame * numChannels + channel)];
    }
    return std::max (got, 0);
}
} // namespace host
