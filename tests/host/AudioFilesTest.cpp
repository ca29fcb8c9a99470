/*
 * Checks that audio written by host::AudioFiles reads back within the precision of its format,
 * that a refused write leaves the folder untouched, and that damaged files end in a HostError with
 * a readable reason. Files are built in memory or altered from freshly written ones, then read
 * through a memory stream. One helper turns the outcome into text, empty for success, so good and
 * bad files can be judged alike. Tests that write to disk use a temporary folder made before each
 * test and deleted after it.
 */
#include "host/AudioFiles.h"
#include "host/AudioFileReader.h"
#include "host/HostError.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace
{
// A 16-bit stereo WAV file holding these frames, whose data chunk claims `claimedDataBytes`, with
// other chunks before the data.
juce::MemoryBlock wavFile (const std::vector<std::array<short, 2>>& frames, std::uint32_t claimedDataBytes,
                           const juce::MemoryBlock& chunksBeforeData = {})
{
    juce::MemoryOutputStream out;
    out << "RIFF";
    // The RIFF size counts what follows it: 4 for "WAVE", 24 for the format chunk and 8 for the
    // data header make 36. Two frames add 8, giving 44. It follows the frames really present, even
    // where the data chunk claims more.
    out.writeInt (static_cast<int> (36 + chunksBeforeData.getSize() + frames.size() * 4));
    out << "WAVEfmt ";
    out.writeInt (16);
    out.writeShort (1);   // PCM
    out.writeShort (2);   // channels
    out.writeInt (44100); // frames per second
    out.writeInt (44100 * 4);
    out.writeShort (4);  // bytes per frame
    out.writeShort (16); // bits per sample
    out << chunksBeforeData;
    out << "data";
    // Claims above the signed range, such as 0xfffffff0, keep their bit pattern through the cast.
    out.writeInt (static_cast<int> (claimedDataBytes));
    for (const auto& frame : frames)
        for (const auto sample : frame)
            out.writeShort (sample);
    return out.getMemoryBlock();
}

host::Recording read (const juce::MemoryBlock& file)
{
    // The stream reads the block in place without copying it, so the block must live as long as
    // the reading does. "the file" is the name that error messages then carry.
    return host::AudioFiles::read (std::make_unique<juce::MemoryInputStream> (file, false), "the file");
}

// The reason reading gives, or "" when the file reads.
std::string refusal (const juce::MemoryBlock& file)
{
    // Only HostError counts as a refusal. Any other exception passes through and fails the test
    // that called.
    try
    {
        read (file);
        return {};
    }
    catch (const host::HostError& error)
    {
        return error.what();
    }
}

// Stereo test audio: a sine sweeping the whole scale, samples past full scale both ways, exactly
// full scale, the smallest steps and silence.
juce::AudioBuffer<double> testAudio()
{
    constexpr int sweepLength = 2000;
    const std::vector<double> edges {
        1.5, -1.5, 1.0, -1.0, 0.999999, -0.999999, 1.0 / 32768, 1.0 / 8388608, 1e-9, 0.0
    };
    juce::AudioBuffer<double> audio (2, sweepLength + static_cast<int> (edges.size()));
    // The level climbs from 0 to just under 1. The second channel follows another frequency and
    // the opposite sign, so swapped or doubled channels would not match.
    for (int i = 0; i < sweepLength; ++i)
    {
        const auto level = static_cast<double> (i) / sweepLength;
        audio.setSample (0, i, level * std::sin (0.05 * i));
        audio.setSample (1, i, -level * std::cos (0.07 * i));
    }
    for (size_t k = 0; k < edges.size(); ++k)
    {
        // The second channel gets each edge value negated, so both ends of the scale are tried in
        // both channels.
        audio.setSample (0, sweepLength + static_cast<int> (k), edges[k]);
        audio.setSample (1, sweepLength + static_cast<int> (k), -edges[k]);
    }
    return audio;
}

class AudioFiles : public ::testing::Test
{
protected:
    // This only picks an unused name; the folder itself is made in SetUp.
    juce::File folder = juce::File::createTempFile ("audio-files-test");

    void SetUp() override { folder.createDirectory(); }
    void TearDown() override { folder.deleteRecursively(); }

    juce::StringArray filesInFolder() const
    {
        juce::StringArray names;
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
            names.add (file.getFileName());
        // Directory listings come in no fixed order, so the names are sorted before they are
        // compared.
        names.sort (false);
        return names;
    }
};
} // namespace

TEST_F (AudioFiles, EachFormatAndBitDepthReadsBackWithinItsPrecision)
{
    using host::Container;
    const host::SampleFormat float32 { 32, true }, int8 { 8, false }, int16 { 16, false }, int24 { 24, false },
        int32 { 32, false };
    // FLAC appears with whole numbers up to 24 bits only; its 32-bit formats are expected to be
    // refused in the next test.
    const host::AudioFileFormat formats[] = {
        { Container::wav, int8 },    { Container::wav, int16 },   { Container::wav, int24 },
        { Container::wav, int32 },   { Container::wav, float32 }, { Container::rf64, int16 },
        { Container::rf64, int24 },  { Container::rf64, int32 },  { Container::rf64, float32 },
        { Container::w64, int16 },   { Container::w64, int24 },   { Container::w64, int32 },
        { Container::w64, float32 }, { Container::aiff, int8 },   { Container::aiff, int16 },
        { Container::aiff, int24 },  { Container::aiff, int32 },  { Container::aiff, float32 },
        { Container::flac, int8 },   { Container::flac, int16 },  { Container::flac, int24 },
    };

    const auto audio = testAudio();
    for (const auto& format : formats)
    {
        SCOPED_TRACE (format.describe());
        const auto file = folder.getChildFile ("written" + host::AudioFileFormat::extension (format.container));
        host::AudioFiles::write (file, audio, 96000, format);
        const auto back = host::AudioFiles::read (file);

        EXPECT_EQ (back.format.container, format.container);
        EXPECT_TRUE (back.format.samples == format.samples) << back.format.describe();
        EXPECT_EQ (back.sampleRate, 96000);
        ASSERT_EQ (back.audio.getNumChannels(), 2);
        ASSERT_EQ (back.audio.getNumSamples(), audio.getNumSamples());

        // Whole numbers: within half a step, and clipped at full scale (one step below +1.0).
        // Floats: the nearest float.
        const auto step = format.samples.floatingPoint ? 0.0 : std::ldexp (1.0, 1 - format.samples.bits);
        // Counts over both channels. The first three mismatches are printed in full, and the rest
        // only raise the total, so a broken format does not flood the log.
        int mismatches = 0;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < audio.getNumSamples(); ++i)
            {
                const auto written = audio.getSample (channel, i);
                // With 16 bits a step is 1/32768, so 1.5 is expected back as 32767/32768 and -1.5
                // as -1.0, each within 1/65536. Floating-point formats are not clipped: 1.5 must
                // return as 1.5.
                const auto expected = format.samples.floatingPoint ? static_cast<double> (static_cast<float> (written))
                                                                   : std::clamp (written, -1.0, 1.0 - step);
                const auto tolerance = format.samples.floatingPoint ? 0.0 : step / 2;
                if (std::abs (back.audio.getSample (channel, i) - expected) > tolerance && ++mismatches <= 3)
                    ADD_FAILURE() << "sample " << i << " of channel " << channel << ": wrote " << written << ", read "
                                  << back.audio.getSample (channel, i);
            }
        EXPECT_EQ (mismatches, 0);
        // Removed so that the next format cannot be judged by a file left from this one.
        file.deleteFile();
    }
}

TEST_F (AudioFiles, AFormatThatCannotHoldTheSamplesWritesNothing)
{
    const auto kept = folder.getChildFile ("kept.flac");
    // The content is plain text, which makes even an opened and emptied target visible: the
    // refusal has to come before the existing file is touched.
    kept.replaceWithText ("an earlier file");
    const auto audio = testAudio();

    for (const auto samples : { host::SampleFormat { 32, true }, host::SampleFormat { 32, false } })
    {
        for (const auto& target : { kept, folder.getChildFile ("new.flac") })
        {
            try
            {
                host::AudioFiles::write (target, audio, 48000, { host::Container::flac, samples });
                ADD_FAILURE() << "wrote " << samples.describe() << " FLAC";
            }
            catch (const host::HostError& error)
            {
                EXPECT_TRUE (juce::String (error.what())
                                 .startsWith ("FLAC files cannot hold " + samples.describe() + " samples"))
                    << error.what();
            }
        }
    }
    // The exact list rules out a started new.flac as well as a leftover temporary file.
    EXPECT_EQ (filesInFolder(), juce::StringArray ("kept.flac"));
    EXPECT_EQ (kept.loadFileAsString(), "an earlier file");
}

TEST (AudioFileReading, ReadsEveryFrameOfACompleteFile)
{
    // Dividing 16-bit samples by 32768 is exact in double, so the values can be compared without a
    // tolerance: 16384 gives 0.5 and -32768 gives -1.0.
    const std::vector<std::array<short, 2>> frames { { 16384, -16384 }, { 8192, 0 }, { -32768, 32767 } };
    const auto recording = read (wavFile (frames, static_cast<std::uint32_t> (frames.size() * 4)));

    ASSERT_EQ (recording.audio.getNumChannels(), 2);
    ASSERT_EQ (recording.audio.getNumSamples(), 3);
    EXPECT_EQ (recording.sampleRate, 44100.0);
    EXPECT_TRUE (recording.format.samples == (host::SampleFormat { 16, false }));
    for (int i = 0; i < 3; ++i)
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_EQ (recording.audio.getSample (channel, i),
                       frames[static_cast<size_t> (i)][static_cast<size_t> (channel)] / 32768.0);
}

// A recording that stopped early, or a header claiming gigabytes: the frames that are there, and
// no more than that asked of memory.
TEST (AudioFileReading, ADataChunkClaimingMoreThanTheFileHoldsReadsTheFramesThatAreThere)
{
    const std::vector<std::array<short, 2>> frames { { 16384, -16384 }, { 8192, 0 } };
    // The header claims almost 4 GB while only 8 bytes of audio follow, which are two stereo
    // frames.
    const auto recording = read (wavFile (frames, 0xfffffff0));

    ASSERT_EQ (recording.audio.getNumChannels(), 2);
    ASSERT_EQ (recording.audio.getNumSamples(), 2);
    EXPECT_EQ (recording.audio.getSample (0, 0), 0.5);
    EXPECT_EQ (recording.audio.getSample (1, 0), -0.5);
    EXPECT_EQ (recording.audio.getSample (0, 1), 0.25);
}

// A damaged file of each kind: the reason is libsndfile's, or ours for files it reads that the
// tool does not take, on one line after the file's name.
TEST_F (AudioFiles, DamagedFilesOfEachKindAreRefusedWithAReason)
{
    // Writes a proper file of the kind and returns its bytes, so each case starts from a valid
    // file and differs from it by its one damage.
    const auto valid = [this] (host::Container container)
    {
        const auto file = folder.getChildFile ("valid" + host::AudioFileFormat::extension (container));
        host::AudioFiles::write (file, testAudio(), 48000, { container, { 16, false } });
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    };
    const auto cutTo = [] (juce::MemoryBlock bytes, size_t length)
    {
        bytes.setSize (length);
        return bytes;
    };
    // Takes the block by value, so the original stays whole and calls can be nested. Bytes 22 and
    // 23 of wavFile's output hold the channel count, low byte first: 02 with 0xfb above it is
    // 0xfb02, or -1278 as a signed 16-bit number.
    const auto withByte = [] (juce::MemoryBlock bytes, size_t offset, char value)
    {
        bytes[offset] = value;
        return bytes;
    };

    // A "smpl" chunk claiming 4 GB, every field at its largest, in front of the audio.
    juce::MemoryOutputStream sampler;
    sampler << "smpl";
    sampler.writeInt (static_cast<int> (0xfffffff0));
    // Just 36 bytes of content follow the claim, so a reader that believed the size would run past
    // the chunk into the audio and the end of the file.
    sampler.writeRepeatedByte (0xff, 36);
    const std::vector<std::array<short, 2>> frame { { 16384, -16384 } };

    // An AU file, which libsndfile reads and the tool does not take.
    juce::MemoryOutputStream au;
    // The header is six big-endian words, hence the audio offset of 24. The 4 bytes of audio are
    // one stereo frame, written below.
    for (const auto word : { 0x2e736e64, 24, 4, 3, 44100, 2 }) // ".snd", offset, bytes, 16-bit, rate, channels
        au.writeIntBigEndian (word);
    au.writeShortBigEndian (0x4000);
    au.writeShortBigEndian (0x4000);

    const struct
    {
        const char* damage;
        juce::MemoryBlock file;
    } cases[] = {
        { "WAV cut inside its header", cutTo (valid (host::Container::wav), 20) },
        { "RF64 cut inside its header", cutTo (valid (host::Container::rf64), 20) },
        { "W64 cut inside its header", cutTo (valid (host::Container::w64), 20) },
        { "AIFF cut inside its header", cutTo (valid (host::Container::aiff), 20) },
        { "FLAC cut inside its header", cutTo (valid (host::Container::flac), 20) },
        { "FLAC without its stream information", withByte (valid (host::Container::flac), 4, 0x05) },
        { "WAV with a channel count of -1278", withByte (wavFile (frame, 4), 23, static_cast<char> (0xfb)) },
        { "WAV with no channels", withByte (withByte (wavFile (frame, 4), 22, 0), 23, 0) },
        { "WAV with a 4 GB metadata chunk", wavFile (frame, 4, sampler.getMemoryBlock()) },
        { "RIFX header alone", juce::MemoryBlock ("RIFX....WAVE", 12) },
        { "text", juce::MemoryBlock ("these are not samples", 21) },
        { "AU", au.getMemoryBlock() },
    };

    for (const auto& c : cases)
    {
        const auto reason = juce::String (refusal (c.file));
        EXPECT_TRUE (reason.startsWith ("cannot read the file: ")) << c.damage << ": " << reason;
        // Looks at what comes after the file's name and asks for more than five characters, so an
        // empty or cut-off reason does not pass.
        EXPECT_GT (reason.fromFirstOccurrenceOf (": ", false, false).trim().length(), 5) << c.damage;
        EXPECT_FALSE (reason.containsChar ('\n')) << c.damage;
    }
    // Index 11 is the AU case, the last in the table. Its full text is compared because this
    // reason is the tool's own; a case inserted before it shifts the index.
    EXPECT_EQ (refusal (cases[11].file),
               "cannot read the file: kaver-host reads PCM and floating-point WAV, RF64, W64, AIFF and FLAC files");
    // A missing stream has to end in a HostError as well, not in a crash.
    EXPECT_THROW (host::AudioFiles::read (nullptr, "nothing"), host::HostError);
}

// The damaged inputs that found faults in readers before stay in the fuzz target's seed corpus:
// each is read to its end or refused.
TEST (AudioFileReading, EverySeedOfTheFuzzCorpusIsReadOrRefused)
{
    const auto seeds = juce::File (WAV_FUZZ_CORPUS_PATH).findChildFiles (juce::File::findFiles, false, "*");
    // A wrong corpus path would give an empty list, and the loop would then pass without reading
    // anything.
    ASSERT_FALSE (seeds.isEmpty());
    for (const auto& seed : seeds)
    {
        juce::MemoryBlock bytes;
        seed.loadFileAsData (bytes);
        const auto reason = refusal (bytes);
        // The file name decides what is expected: seeds beginning with "damaged-" must be refused,
        // and all others must read without a reason.
        if (seed.getFileName().startsWith ("damaged-"))
            EXPECT_FALSE (reason.empty()) << seed.getFileName() << " was read";
        else
            EXPECT_EQ (reason, "") << seed.getFileName();
    }
}
