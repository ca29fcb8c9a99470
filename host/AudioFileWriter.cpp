/*
 * Writes audio through libsndfile into a temporary file and puts it in the target's place only in
 * commit(). The constructor settles the format and opens the temporary file, write() appends
 * blocks of interleaved frames, and commit() closes the file and moves it. Until then an existing
 * target stays as it was, so a failed or abandoned render does not damage it. commit() comes last
 * and once, because it gives up the file handle that write() needs.
 */
#include "AudioFileWriter.h"

#include "HostError.h"
#include "SndfileOpening.h"

#include <algorithm>
#include <utility>

namespace host
{
namespace
{
    // A WAV or AIFF file counts its bytes in 32 bits; the margin is room for the header.
    constexpr juce::int64 maximumDataBytesOf32BitContainers = 0xffffffffLL - 0x10000;

    // Joins the container and encoding codes into libsndfile's single format number. It relies on
    // checkWritable() having run: any float becomes 32-bit float, and any whole-number depth other
    // than 8, 16 or 24 becomes 32-bit.
    int sndfileFormat (const AudioFileFormat& format)
    {
        const auto container = [&]() -> int
        {
            switch (format.container)
            {
                case Container::wav: return SF_FORMAT_WAV;
                case Container::rf64: return SF_FORMAT_RF64;
                case Container::w64: return SF_FORMAT_W64;
                case Container::aiff: return SF_FORMAT_AIFF;
                case Container::flac: return SF_FORMAT_FLAC;
            }
            return 0;
        }();

        // WAV and its larger forms store 8-bit samples unsigned, while AIFF and FLAC store them
        // signed.
        const auto wavFamily = format.container != Container::aiff && format.container != Container::flac;
        const auto samples = format.samples.floatingPoint ? SF_FORMAT_FLOAT
                             : format.samples.bits == 8   ? (wavFamily ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_S8)
                             : format.samples.bits == 16  ? SF_FORMAT_PCM_16
                             : format.samples.bits == 24  ? SF_FORMAT_PCM_24
                                                          : SF_FORMAT_PCM_32;
        return container | samples;
    }

    bool hasThe32BitLimit (Container container) { return container == Container::wav || container == Container::aiff; }
} // namespace

// Closes the file when the writer goes away without commit(), also when the constructor throws
// after opening it.
struct AudioFileWriter::Handle
{
    SF_INFO info {};
    SNDFILE* file = nullptr;

    ~Handle()
    {
        if (file != nullptr)
            sf_close (file);
    }
};

AudioFileWriter::AudioFileWriter (const juce::File& targetFile, const AudioFileFormat& fileFormat, int numChannels,
                                  double sampleRate)
    : target (targetFile), format (fileFormat), temporary (targetFile, juce::TemporaryFile::useHiddenFile),
      handle (std::make_unique<Handle>())
{
    const auto path = target.getFullPathName().toStdString();
    // Runs before sndfileFormat(), which would quietly map an unsupported depth to another one.
    format.checkWritable (target);

    // libsndfile keeps the rate as a whole number, so 44100.4 is written as 44100.
    handle->info.samplerate = juce::roundToInt (sampleRate);
    handle->info.channels = numChannels;
    handle->info.format = sndfileFormat (format);
    // Catches what checkWritable() does not look at, such as a channel count or rate the container
    // cannot take.
    if (sf_format_check (&handle->info) == SF_FALSE)
        throw HostError ("cannot write a " + format.describe() + " file with " + std::to_string (numChannels)
                         + " channels at " + std::to_string (handle->info.samplerate) + " Hz: " + path);

    const auto temporaryPath = temporary.getFile().getFullPathName();
    const auto opening =
        SndfileOpening::run ([&] { return sf_open (temporaryPath.toRawUTF8(), SFM_WRITE, &handle->info); });
    if (opening.file == nullptr)
        throw HostError ("cannot write " + path + ": " + opening.failure);
    handle->file = opening.file;

    // A PEAK chunk would carry the time of writing: the same audio must give the same bytes.
    sf_command (handle->file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
}

AudioFileWriter::~AudioFileWriter() = default;

void AudioFileWriter::write (const juce::AudioBuffer<double>& audio, int numFrames)
{
    const auto numChannels = handle->info.channels;
    jassert (audio.getNumChannels() == numChannels && numFrames <= audio.getNumSamples());
    const auto numSamples = static_cast<size_t> (numFrames) * static_cast<size_t> (numChannels);
    const auto bytesPerSample = format.samples.bits / 8;

    // Counted before writing, so a block that would pass the limit is refused whole. A stereo
    // 24-bit block of 512 frames adds 512 * 2 * 3 = 3072 bytes.
    bytesWritten += static_cast<juce::int64> (numSamples) * bytesPerSample;
    if (hasThe32BitLimit (format.container) && bytesWritten > maximumDataBytesOf32BitContainers)
        throw HostError (AudioFileFormat::name (format.container)
                         + " files hold at most 4 GB of audio; write RF64 or W64 "
                           "(--format rf64 or w64): "
                         + target.getFullPathName().toStdString());

    sf_count_t written = 0;
    if (format.samples.floatingPoint)
    {
        floatSamples.resize (numSamples);
        for (int channel = 0; channel < numChannels; ++channel)
            for (int frame = 0; frame < numFrames; ++frame)
                floatSamples[static_cast<size_t> (frame * numChannels + channel)] =
                    static_cast<float> (audio.getSample (channel, frame));
        written = sf_writef_float (handle->file, floatSamples.data(), numFrames);
    }
    else
    {
        // libsndfile takes whole numbers left-aligned in 32 bits and drops the low bits it cannot
        // store: quantised samples pass exactly.
        constexpr auto fullScale = 2147483648.0;
        // A 16-bit step of 1/32768 becomes 65536, whose low 16 bits are zero, so nothing is lost.
        // The clamp matters at 1.0, which would scale to 2147483648, one more than an int holds.
        // The cast cuts off fractions, so any rounding has to be done before write().
        wholeSamples.resize (numSamples);
        for (int channel = 0; channel < numChannels; ++channel)
            for (int frame = 0; frame < numFrames; ++frame)
                wholeSamples[static_cast<size_t> (frame * numChannels + channel)] = static_cast<int> (
                    std::clamp (audio.getSample (channel, frame) * fullScale, -fullScale, fullScale - 1.0));
        written = sf_writef_int (handle->file, wholeSamples.data(), numFrames);
    }

    // Both calls count frames, not samples, so the result compares directly with numFrames; a full
    // disk, for instance, shows up as a short count.
    if (written != numFrames)
        throw HostError ("cannot write " + target.getFullPathName().toStdString() + ": " + sf_strerror (handle->file));
}

void AudioFileWriter::commit()
{
    const auto path = target.getFullPathName().toStdString();
    // The pointer is cleared as the file is closed, so the handle's destructor cannot close it
    // again, even when the throw below is taken. Closing comes before the move because libsndfile
    // may still write buffered data and the final header then, and its result is the last chance
    // to learn of a write error.
    const auto closed = sf_close (std::exchange (handle->file, nullptr));
    if (closed != SF_ERR_NO_ERROR)
        throw HostError ("cannot finish " + path + ": " + sf_error_number (closed));
    // The temporary file takes the target's name here, replacing any file already there.
    if (! temporary.overwriteTargetFileWithTemporary())
        throw HostError ("cannot move the finished file to " + path);
}
} // namespace host
