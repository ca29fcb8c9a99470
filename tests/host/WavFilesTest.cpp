#include "host/HostError.h"
#include "host/WavFiles.h"

#include <gtest/gtest.h>

#include <array>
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
    out.writeInt (static_cast<int> (36 + chunksBeforeData.getSize() + frames.size() * 4));
    out << "WAVEfmt ";
    out.writeInt (16);
    out.writeShort (1);     // PCM
    out.writeShort (2);     // channels
    out.writeInt (44100);   // frames per second
    out.writeInt (44100 * 4);
    out.writeShort (4);     // bytes per frame
    out.writeShort (16);    // bits per sample
    out << chunksBeforeData;
    out << "data";
    out.writeInt (static_cast<int> (claimedDataBytes));
    for (const auto& frame : frames)
        for (const auto sample : frame)
            out.writeShort (sample);
    return out.getMemoryBlock();
}

host::Recording read (const juce::MemoryBlock& file)
{
    return host::WavFiles::read (std::make_unique<juce::MemoryInputStream> (file, false), "the file");
}
} // namespace

TEST (WavFiles, ReadsEveryFrameOfACompleteFile)
{
    const std::vector<std::array<short, 2>> frames { { 16384, -16384 }, { 8192, 0 }, { -32768, 32767 } };
    const auto recording = read (wavFile (frames, static_cast<std::uint32_t> (frames.size() * 4)));

    ASSERT_EQ (recording.audio.getNumChannels(), 2);
    ASSERT_EQ (recording.audio.getNumSamples(), 3);
    EXPECT_EQ (recording.sampleRate, 44100.0);
    EXPECT_EQ (recording.bitsPerSample, 16);
    for (int i = 0; i < 3; ++i)
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_EQ (recording.audio.getSample (channel, i), frames[static_cast<size_t> (i)][static_cast<size_t> (channel)] / 32768.0);
}

// A damaged or cut header claiming gigabytes must not make the tool ask for gigabytes: it reads
// what the file's bytes can carry, the frames that are there and silence for the rest.
TEST (WavFiles, AHeaderClaimingMoreThanTheFileHoldsReadsWhatIsThere)
{
    const std::vector<std::array<short, 2>> frames { { 16384, -16384 }, { 8192, 0 } };
    const auto file = wavFile (frames, 0xfffffff0);
    const auto recording = read (file);

    ASSERT_EQ (recording.audio.getNumChannels(), 2);
    ASSERT_GE (recording.audio.getNumSamples(), 2);
    EXPECT_LE (recording.audio.getNumSamples(), static_cast<int> (file.getSize() / 4));
    EXPECT_EQ (recording.audio.getSample (0, 0), 0.5);
    EXPECT_EQ (recording.audio.getSample (1, 1), 0.0);
    for (int i = 2; i < recording.audio.getNumSamples(); ++i)
        EXPECT_EQ (recording.audio.getMagnitude (i, 1), 0.0) << i;
}

// JUCE's reader allocates what a metadata chunk's size says and loops over the loops or cue points
// it claims: a "smpl" chunk of 4 GB in a file of a hundred bytes is damage, not audio.
TEST (WavFiles, AMetadataChunkClaimingMoreThanTheFileHoldsGivesAReason)
{
    juce::MemoryOutputStream sampler;
    sampler << "smpl";
    sampler.writeInt (static_cast<int> (0xfffffff0));
    sampler.writeRepeatedByte (0xff, 36); // every field, the number of loops too, at its largest
    const std::vector<std::array<short, 2>> frames { { 16384, -16384 } };
    const auto file = wavFile (frames, 4, sampler.getMemoryBlock());

    // The reader also takes a chunk that starts before the end the RIFF size gives and ends after it.
    auto riffEndingInsideTheChunk = file;
    riffEndingInsideTheChunk[4] = 4 + 24 + 2;

    for (const auto& damaged : { file, riffEndingInsideTheChunk })
    {
        try
        {
            read (damaged);
            ADD_FAILURE() << "read a damaged file";
        }
        catch (const host::HostError& error)
        {
            EXPECT_STREQ (error.what(), "damaged WAV file (its \"smpl\" chunk runs past the end): the file");
        }
    }
}

TEST (WavFiles, WhatIsNotAWavFileGivesAReason)
{
    // JUCE reads the channel count as a signed number widened to unsigned: 0xfb02 is 4294966018.
    auto billionsOfChannels = wavFile ({ { 16384, -16384 } }, 4);
    billionsOfChannels[23] = static_cast<char> (0xfb);
    EXPECT_THROW (read (billionsOfChannels), host::HostError);

    const juce::MemoryBlock notWav ("RIFX....WAVE", 12);
    EXPECT_THROW (read (notWav), host::HostError);
    EXPECT_THROW (host::WavFiles::read (nullptr, "nothing"), host::HostError);
}
