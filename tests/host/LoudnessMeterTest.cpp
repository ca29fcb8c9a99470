// The test signals of EBU Tech 3341 (loudness metering) and Tech 3342 (loudness range) that are
// sine waves, made here, with the figures and tolerances those documents give for them.
#include "host/LoudnessMeter.h"
#include "host/LoudnessTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// At 48 kHz a 1 kHz sine has exactly 48 samples per period, and every stretch length used below
// comes to a whole number of samples: 1.34 s is 64320. The signals are both made and measured at
// this rate.
constexpr double sampleRate = 48000;

// A stretch of 1 kHz sine, each channel at its own peak level in dBFS.
struct Stretch
{
    double seconds;
    // One level per channel. The first stretch sets the channel count of the whole signal, so
    // later ones need at least as many levels.
    std::vector<double> levelsDbfs;
};

// Joins the stretches into one buffer. The list must not be empty, because its front is read for
// the channel count.
juce::AudioBuffer<double> sine1k (const std::vector<Stretch>& stretches)
{
    double totalSeconds = 0;
    for (const auto& stretch : stretches)
        totalSeconds += stretch.seconds;
    const auto numChannels = static_cast<int> (stretches.front().levelsDbfs.size());
    juce::AudioBuffer<double> audio (numChannels, static_cast<int> (std::lround (totalSeconds * sampleRate)));

    int start = 0;
    for (const auto& stretch : stretches)
    {
        // The total is rounded once but each stretch separately, so the ends could add up to a
        // sample more than the buffer holds; the limit keeps the writes inside it.
        const auto end =
            std::min (audio.getNumSamples(), start + static_cast<int> (std::lround (stretch.seconds * sampleRate)));
        for (int channel = 0; channel < numChannels; ++channel)
        {
            // The floor of -1000 dB replaces JUCE's default of -100, below which a level would
            // turn into plain zero.
            const auto amplitude =
                juce::Decibels::decibelsToGain (stretch.levelsDbfs[static_cast<size_t> (channel)], -1000.0);
            // The phase comes from the position in the whole signal, so at a join only the level
            // changes and the sine runs on unbroken.
            for (int i = start; i < end; ++i)
                audio.setSample (channel, i,
                                 amplitude * std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / sampleRate));
        }
        start = end;
    }
    return audio;
}

std::vector<double> stereo (double dbfs) { return { dbfs, dbfs }; }

std::vector<Stretch> repeated (const std::vector<Stretch>& pattern, int times)
{
    std::vector<Stretch> stretches;
    for (int i = 0; i < times; ++i)
        stretches.insert (stretches.end(), pattern.begin(), pattern.end());
    return stretches;
}
} // namespace

TEST (LoudnessMeter, IntegratedLoudnessOfTheSteadyAndSteppedSines)
{
    // The stepped cases need the relative gate: averaging 60 s at -23 with 20 s at -36 would read
    // about -24.2, but the quiet parts lie more than 10 LU below that and drop out. The
    // five-channel case needs the surround weight of 1.41; with equal weights it would read about
    // -23.4.
    const struct
    {
        const char* signal;
        std::vector<Stretch> stretches;
        double lufs;
    } cases[] = {
        { "stereo at -23 dBFS", { { 20, stereo (-23) } }, -23 },
        { "stereo at -33 dBFS", { { 20, stereo (-33) } }, -33 },
        { "-36, -23, -36 dBFS", { { 10, stereo (-36) }, { 60, stereo (-23) }, { 10, stereo (-36) } }, -23 },
        { "-72, -36, -23, -36, -72 dBFS",
          { { 10, stereo (-72) },
            { 10, stereo (-36) },
            { 60, stereo (-23) },
            { 10, stereo (-36) },
            { 10, stereo (-72) } },
          -23 },
        { "-26, -20, -26 dBFS", { { 20, stereo (-26) }, { 20.1, stereo (-20) }, { 20, stereo (-26) } }, -23 },
        { "five channels, L R -28, C -24, Ls Rs -30 dBFS", { { 20, { -28, -28, -24, -30, -30 } } }, -23 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (host::LoudnessMeter::measure (sine1k (c.stretches), sampleRate).integratedLufs, c.lufs, 0.1)
            << c.signal;
}

// Each 3 s window of the first signal and each 400 ms window of the second holds one period of
// levels whose mean is -23 LUFS, wherever it starts.
TEST (LoudnessMeter, MaximumShortTermAndMomentaryLoudnessOfAlternatingLevels)
{
    // (1.34 x 0.01 + 1.66 x 0.001) / 3 is about 0.005, which is -23 dB.
    const auto shortTermSignal = sine1k (repeated ({ { 1.34, stereo (-20) }, { 1.66, stereo (-30) } }, 5));
    const auto shortTerm = host::LoudnessMeter::measure (shortTermSignal, sampleRate);
    EXPECT_NEAR (shortTerm.maxShortTermLufs, -23, 0.1);
    EXPECT_NEAR (shortTerm.maxMomentaryLufs, -20, 0.1) << "a 400 ms window fits inside 1.34 s at -20 dBFS";

    const auto momentarySignal = sine1k (repeated ({ { 0.18, stereo (-20) }, { 0.22, stereo (-30) } }, 25));
    EXPECT_NEAR (host::LoudnessMeter::measure (momentarySignal, sampleRate).maxMomentaryLufs, -23, 0.1);
}

TEST (LoudnessMeter, LoudnessRangeOfTheSteppedSines)
{
    // The range depends on the distance between levels, not on their order or height. In the last
    // case the gate, 20 LU below a mean near -26.7, removes the -50 dBFS ends and leaves -35 to
    // -20, hence 15.
    const struct
    {
        std::vector<Stretch> stretches;
        double lu;
    } cases[] = {
        { { { 20, stereo (-20) }, { 20, stereo (-30) } }, 10 },
        { { { 20, stereo (-20) }, { 20, stereo (-15) } }, 5 },
        { { { 20, stereo (-40) }, { 20, stereo (-20) } }, 20 },
        { { { 20, stereo (-50) },
            { 20, stereo (-35) },
            { 20, stereo (-20) },
            { 20, stereo (-35) },
            { 20, stereo (-50) } },
          15 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (host::LoudnessMeter::measure (sine1k (c.stretches), sampleRate).rangeLu, c.lu, 1.0)
            << c.lu << " LU";
}

// A sine at a quarter of the sample rate, sampled 45 degrees from its crests: every sample lies
// at 0.707 of the peak, which falls between them, 3.01 dB higher.
TEST (LoudnessMeter, TruePeakFindsThePeakBetweenTheSamples)
{
    juce::AudioBuffer<double> audio (2, static_cast<int> (sampleRate));
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (
                channel, i,
                0.5 * std::sin (juce::MathConstants<double>::halfPi * i + juce::MathConstants<double>::pi / 4));

    const auto report = host::LoudnessMeter::measure (audio, sampleRate);
    EXPECT_NEAR (report.samplePeakDbfs, 20 * std::log10 (0.5 * std::sqrt (0.5)), 1e-9);
    // A meter that looked at the samples alone would report both peaks at -9.03 dB and fail here.
    EXPECT_GT (report.truePeakDbtp, report.samplePeakDbfs + 2.5);
    EXPECT_NEAR (report.truePeakDbtp, 20 * std::log10 (0.5), 0.3);
}

// The meter steps through the audio every 100 ms however it is fed.
TEST (LoudnessMeter, FeedingInPiecesGivesTheSameReport)
{
    const auto audio = sine1k ({ { 1.7, stereo (-30) }, { 0.55, stereo (-12) }, { 2.3, stereo (-24) } });
    const auto whole = host::LoudnessMeter::measure (audio, sampleRate);

    host::LoudnessMeter meter (2, sampleRate);
    // A 100 ms step is 4800 samples, no multiple of 1237, so steps end in the middle of pieces.
    constexpr int pieceLength = 1237;
    juce::AudioBuffer<double> piece (2, pieceLength);
    for (int start = 0; start < audio.getNumSamples(); start += pieceLength)
    {
        const auto length = std::min (pieceLength, audio.getNumSamples() - start);
        for (int channel = 0; channel < 2; ++channel)
            piece.copyFrom (channel, 0, audio, channel, start, length);
        // The length matters for the last piece: it has 688 samples, and the rest of the buffer
        // still holds the piece before.
        meter.add (piece, length);
    }
    const auto pieces = meter.report();

    // Exact equality is meant, since the same samples must go through the same arithmetic however
    // they are cut.
    EXPECT_EQ (pieces.integratedLufs, whole.integratedLufs);
    EXPECT_EQ (pieces.rangeLu, whole.rangeLu);
    EXPECT_EQ (pieces.maxMomentaryLufs, whole.maxMomentaryLufs);
    EXPECT_EQ (pieces.maxShortTermLufs, whole.maxShortTermLufs);
    EXPECT_EQ (pieces.truePeakDbtp, whole.truePeakDbtp);
    // Equal reports could both be wrong, so one figure is checked by itself: 0.55 s at -12 dBFS
    // has room for a whole 400 ms window.
    EXPECT_NEAR (whole.maxMomentaryLufs, -12, 0.2);
}

// A 400 ms burst at -20 dBFS (-20 LUFS over a momentary window) among silence: the maximum finds
// it whole only in a window that ends on a 100 ms step, or in the last one, which ends with the file.
TEST (LoudnessMeter, TheMaximumMomentaryLoudnessReadsEvery100MsAndAtTheEnd)
{
    const struct
    {
        const char* burst;
        std::vector<Stretch> stretches;
    } cases[] = {
        { "from 100 to 500 ms, whole only in the window ending at 500 ms",
          { { 0.1, stereo (-1000) }, { 0.4, stereo (-20) }, { 1.5, stereo (-1000) } } },
        { "from 1.3 to 1.7 s, whole only in the window ending at 1.7 s",
          { { 1.3, stereo (-1000) }, { 0.4, stereo (-20) }, { 1.3, stereo (-1000) } } },
        { "ending the file at 1.45 s, off a step", { { 1.05, stereo (-1000) }, { 0.4, stereo (-20) } } },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (host::LoudnessMeter::measure (sine1k (c.stretches), sampleRate).maxMomentaryLufs, -20, 0.1) << c.burst;
}

// A sine in one channel at a time: the channels count by where each stands (the LFE not at all, a
// surround 1.5 dB more, as BS.1770 weighs a channel beside the listener), and the peaks are
// every channel's. Up to 6 channels the order is libebur128's own (L R C LFE Ls Rs, 4 as L R Ls
// Rs, 5 as L R C Ls Rs); 8 channels are 7.1 in the WAV order, L R C LFE, the rear pair behind
// and the side pair beside the listener.
TEST (LoudnessMeter, EachChannelCountsWhereItStandsAndEveryChannelsPeakIsRead)
{
    constexpr double front = -26.0, beside = -24.5, none = -1000;
    const struct
    {
        int channels;
        std::vector<double> loudnessOfEach;
    } layouts[] = {
        { 1, { front } },
        { 2, { front, front } },
        { 4, { front, front, beside, beside } },
        { 5, { front, front, front, beside, beside } },
        { 6, { front, front, front, none, beside, beside } },
        { 8, { front, front, front, none, front, front, beside, beside } },
    };
    for (const auto& layout : layouts)
        for (int loud = 0; loud < layout.channels; ++loud)
        {
            std::vector<double> levels (static_cast<size_t> (layout.channels), -40.0);
            levels[static_cast<size_t> (loud)] = -23.0;
            auto quiet = levels;
            quiet[static_cast<size_t> (loud)] = -1000;
            const auto report = host::LoudnessMeter::measure (sine1k ({ { 2, levels } }), sampleRate);
            const auto others = host::LoudnessMeter::measure (sine1k ({ { 2, quiet } }), sampleRate);

            // What the loud channel adds to the quiet ones' power.
            const auto added = 10 * std::log10 (std::pow (10, report.integratedLufs / 10) - std::pow (10, others.integratedLufs / 10));
            const auto expected = layout.loudnessOfEach[static_cast<size_t> (loud)];
            const auto where = std::to_string (layout.channels) + " channels, loud in channel " + std::to_string (loud);
            if (expected == none)
                EXPECT_NEAR (report.integratedLufs, others.integratedLufs, 1e-6) << where;
            else
                EXPECT_NEAR (added, expected, 0.1) << where;
            EXPECT_NEAR (report.samplePeakDbfs, -23.0, 0.01) << where;
            EXPECT_NEAR (report.truePeakDbtp, -23.0, 0.1) << where;
        }
}

TEST (LoudnessMeter, SilenceReadsMinusInfinity)
{
    // Two seconds, less than one 3 s short-term window. JUCE leaves a new buffer's samples
    // undefined, hence the clear.
    juce::AudioBuffer<double> silence (1, 96000);
    silence.clear();
    host::LoudnessTable table ({ "file" });
    table.add ({ "silence.wav" }, host::LoudnessMeter::measure (silence, sampleRate));

    EXPECT_EQ (table.toString(),
               "| file        | integrated | range  | max momentary | max short-term | sample peak | true peak |\n"
               "| ----------- | ---------- | ------ | ------------- | -------------- | ----------- | --------- |\n"
               "| silence.wav | -inf LUFS  | 0.0 LU | -inf LUFS     | -inf LUFS      | -inf dBFS   | -inf dBTP |\n");
}
