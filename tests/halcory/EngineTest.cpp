/*
 * Feeds the engine one stereo sample at a time and checks both the samples it returns and the
 * state it keeps between calls. A call carries its own rate, block peak and controls, so a test
 * can change any of them from one sample to the next. Inside the engine the input drives a
 * band-limited envelope, each envelope value goes into a ring of half a second, and a measurement
 * on request turns that ring into a threshold. The gain follows the block peak and ratio instead.
 * Several tests run two engines side by side and demand equal results, so both must get the same
 * setup and samples.
 */
#include "halcory/engine/DSP.h"
#include "halcory/ControlMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using halcory::CDSP;

namespace
{
struct Call
{
    double sampleRate = 44100;
    // At 0 the peak puts no limit on the gain, so a test that leaves it alone sees only the
    // ratio's cap, 6.8 at the default ratio of 0.8.
    double peakLevel = 0;
    double outputGain = 1;
    double threshold = 0.001;
    bool mute = false;
    double ratio = 0.8;
    bool isMono = false;
};

struct StereoOut
{
    // The zeros remain in a channel the engine doesn't write, so a mono call through step returns
    // 0 on the right.
    double left = 0, right = 0;
};

StereoOut step (CDSP& engine, double left, double right, const Call& call = {})
{
    StereoOut out;
    engine.DoProcess (left, right, &out.left, &out.right, call.sampleRate, call.peakLevel, call.outputGain,
                      call.threshold, call.mute, call.ratio, call.isMono);
    return out;
}

// An engine as the processor leaves it after prepareToPlay and a block start.
struct PreparedEngine : CDSP
{
    explicit PreparedEngine (double sampleRate)
    {
        setTimeCoefficients (sampleRate);
        designDetectorFilters (sampleRate, true);
    }
};

// The phase comes from the index alone, so a tone runs on without a break only while the caller
// keeps counting up at the same rate.
double sine (double frequency, int index, double sampleRate, double amplitude)
{
    return amplitude * std::sin (2.0 * M_PI * frequency * index / sampleRate);
}

// Stricter than ==: 0.0 and -0.0 differ here, while two NaNs with the same bits count as equal.
bool sameBits (double a, double b)
{
    return std::memcmp (&a, &b, sizeof (double)) == 0;
}

// The detector envelope's highest value over the last half of a steady tone.
double steadyEnvelope (double frequency, double amplitude, double sampleRate)
{
    PreparedEngine engine (sampleRate);
    // One second of samples. The first half lets the filters and envelope settle, so their onset
    // can't count towards the highest value.
    const auto length = static_cast<int> (sampleRate);
    double highest = 0;
    for (int i = 0; i < length; ++i)
    {
        const auto x = sine (frequency, i, sampleRate, amplitude);
        step (engine, x, x, { sampleRate });
        if (i > length / 2)
            highest = std::max (highest, engine.envelope);
    }
    return highest;
}
} // namespace

TEST (HalcoryEngine, HistoryHoldsHalfASecondMadeAtTheFirstSample)
{
    struct Case { double sampleRate; int entries; };
    // Half the rate, rounded down and never below 1: 11025 gives 5512.5 and so 5512, while rates
    // of 1 and 0 both give 1.
    const Case cases[] = { { 44100, 22050 }, { 48000, 24000 }, { 11025, 5512 }, { 192000, 96000 },
                           { 0, 1 }, { 1, 1 } };

    for (const auto& c : cases)
    {
        CDSP engine;
        EXPECT_EQ (CDSP::historyLengthFor (c.sampleRate), c.entries) << c.sampleRate;
        EXPECT_TRUE (engine.history.empty());
        step (engine, 0.5, 0.5, { c.sampleRate });
        EXPECT_EQ (engine.historyLength, c.entries) << c.sampleRate;
        EXPECT_EQ (engine.history.size(), static_cast<size_t> (c.entries)) << c.sampleRate;
        // The index names the entry to be written next. With a single entry it wraps straight back
        // to 0.
        EXPECT_EQ (engine.historyIndex, c.entries > 1 ? 1 : 0) << c.sampleRate;
    }
}

TEST (HalcoryEngine, OnlyARateChangeRemakesTheHistory)
{
    PreparedEngine engine (44100);
    for (int i = 0; i < 1000; ++i)
        step (engine, sine (750, i, 44100, 0.3), 0.0);
    // The thousandth sample wrote entry 999. A value above 0 here makes its survival, or its loss,
    // visible below.
    ASSERT_GT (engine.history[999], 0.0);

    // Preparing again at the same rate keeps everything.
    engine.prepareHistory (44100);
    engine.setTimeCoefficients (44100);
    const auto envelope = engine.envelope;
    step (engine, 0.0, 0.0);
    // The index went on from 1000, so preparing neither rewound the ring nor cleared it.
    EXPECT_EQ (engine.historyIndex, 1001);
    EXPECT_GT (engine.history[999], 0.0);
    EXPECT_LT (engine.envelope, envelope);

    Call at48k;
    at48k.sampleRate = 48000;
    // The rate passed with the sample is enough to remake the ring: 24000 zeros, of which this
    // same sample fills the first.
    step (engine, 0.0, 0.0, at48k);
    EXPECT_EQ (engine.historyLength, 24000);
    EXPECT_EQ (engine.historyIndex, 1);
    EXPECT_EQ (engine.history[0], engine.envelope);
    for (size_t i = 1; i < engine.history.size(); ++i)
        ASSERT_EQ (engine.history[i], 0.0) << i;
}

// The history prepared off the audio thread must change nothing audible or measurable: not when
// the rate it was prepared for arrives, and not when the host prepares a rate it never plays.
TEST (HalcoryEngine, PreparedHistoryGivesTheSameResultsAsMakingItAtTheFirstSample)
{
    // The second segment repeats the rate, so the ring must carry on. The fourth prepares 96000
    // but plays 48000, so the prepared ring must go unused without a trace.
    struct Segment { double prepareRate, playRate; int samples; };
    const Segment segments[] = { { 44100, 44100, 30000 }, { 44100, 44100, 5000 }, { 48000, 48000, 30000 },
                                 { 96000, 48000, 30000 }, { 11025, 11025, 8000 }, { 44100, 44100, 30000 } };

    PreparedEngine prepared (44100);
    PreparedEngine unprepared (44100);
    // Runs on across the segments, so the loud and quiet stretches don't start afresh with each
    // one.
    int index = 0;

    for (const auto& segment : segments)
    {
        // The only call the two engines don't share, so any difference below comes from it.
        prepared.prepareHistory (segment.prepareRate);
        for (auto* engine : { &prepared, &unprepared })
        {
            engine->setTimeCoefficients (segment.playRate);
            engine->designDetectorFilters (segment.playRate, true);
        }

        Call call;
        call.sampleRate = segment.playRate;
        call.peakLevel = 0.4;
        for (int i = 0; i < segment.samples; ++i, ++index)
        {
            // Loud for 7000 samples, then quiet for 7000: index 6999 plays at 0.3 and index 7000
            // at 0.0005. The envelope thus both rises and falls in the comparison.
            const auto x = sine (700, index, segment.playRate, (index / 7000) % 2 == 0 ? 0.3 : 0.0005);
            // Asking at the last sample makes the measurement cover what the segment left in the
            // ring, old entries included if it was not remade.
            if (i == segment.samples - 1)
                for (auto* engine : { &prepared, &unprepared })
                    engine->autoDetectRequested = true;

            const auto a = step (prepared, x, -x, call);
            const auto b = step (unprepared, x, -x, call);
            ASSERT_TRUE (sameBits (a.left, b.left) && sameBits (a.right, b.right)) << index;
        }

        EXPECT_EQ (prepared.history, unprepared.history);
        EXPECT_EQ (prepared.historyIndex, unprepared.historyIndex);
        EXPECT_TRUE (sameBits (prepared.detectedThreshold, unprepared.detectedThreshold));
        EXPECT_TRUE (sameBits (prepared.autoGain, unprepared.autoGain));
    }
}

// 500 Hz ... 1 kHz passes to the envelope; 100 Hz and 5 kHz are some 50 dB down.
TEST (HalcoryEngine, DetectorListensToTheVoiceBand)
{
    struct Case { double frequency; double lowestDb, highestDb; };
    const Case cases[] = { { 750, -6, 0 }, { 100, -70, -45 }, { 5000, -70, -45 }, { 250, -30, -15 }, { 2000, -30, -10 } };

    for (const double sampleRate : { 44100.0, 48000.0 })
        for (const auto& c : cases)
        {
            // Relative to the tone's own amplitude: 0 dB is an envelope of 0.5 and -6 dB one of
            // about 0.25.
            const auto gainDb = 20 * std::log10 (steadyEnvelope (c.frequency, 0.5, sampleRate) / 0.5);
            EXPECT_GE (gainDb, c.lowestDb) << c.frequency << " Hz at " << sampleRate;
            EXPECT_LE (gainDb, c.highestDb) << c.frequency << " Hz at " << sampleRate;
        }
}

TEST (HalcoryEngine, RatioCapsTheGainOfASilentBlock)
{
    struct Case { double ratio, cap; };
    // The cap is 2 + 6 x ratio. The step from 0.5 to 0.501 must move it by 0.006, which rules out
    // a coarsely rounded ratio.
    const Case cases[] = { { 0.0, 2.0 }, { 0.8, 6.8 }, { 1.0, 8.0 }, { 0.5, 5.0 }, { 0.501, 5.006 } };

    for (const auto& c : cases)
    {
        PreparedEngine engine (44100);
        Call call;
        call.ratio = c.ratio;
        call.peakLevel = 0; // no peak: only RATIO limits the gain
        // Two seconds, because the gain glides to its cap and has to arrive within 1e-12.
        for (int i = 0; i < 44100 * 2; ++i)
            step (engine, 0.0, 0.0, call);
        EXPECT_NEAR (engine.autoGain, c.cap, 1e-12) << c.ratio;
    }
}

TEST (HalcoryEngine, BlockPeakCapsTheGainAndTheGainJumpsRatherThanClip)
{
    Call call;
    // Puts the ratio's cap at 8, well above the 1 / 0.5 = 2 that the peak allows, so the peak
    // decides.
    call.ratio = 1.0;
    call.peakLevel = 0.5;

    // Rising from 0 the gain glides up to 1 / peak and stays below it.
    PreparedEngine engine (44100);
    double previous = 0;
    for (int i = 0; i < 44100 * 2; ++i)
    {
        step (engine, 0.0, 0.0, call);
        ASSERT_LE (engine.autoGain * call.peakLevel, 1.0) << i;
        ASSERT_GE (engine.autoGain, previous) << i;
        previous = engine.autoGain;
    }
    EXPECT_NEAR (engine.autoGain, 2.0, 1e-12);

    // At 8 after silence, a peak of 0.5 would be driven past full scale by gliding down: it jumps.
    engine.autoGain = 8.0;
    // 8 x 0.5 = 4 is past full scale, so this one sample must land on 2 exactly, hence EQ rather
    // than NEAR.
    step (engine, 0.0, 0.0, call);
    EXPECT_EQ (engine.autoGain, 2.0);

    // Where gliding keeps the peak below full scale, the gain glides.
    engine.autoGain = 3.0;
    call.peakLevel = 0.25;
    // The cap is now 1 / 0.25 = 4, and 3 x 0.25 = 0.75 is below full scale, so one sample moves
    // the gain only a little way up.
    step (engine, 0.0, 0.0, call);
    EXPECT_GT (engine.autoGain, 3.0);
    EXPECT_LT (engine.autoGain, 3.01);

    // A peak far above full scale still leaves a gain of 1e-6.
    call.peakLevel = 1e9;
    // 1 / 1e9 would be 1e-9. The floor of 1e-6 wins, even though gain times peak is then 1000.
    step (engine, 0.0, 0.0, call);
    EXPECT_EQ (engine.autoGain, 0.000001);
}

TEST (HalcoryEngine, AutoDetectMeasuresThreeTimesTheMeanEnvelopeOfTheLastHalfSecond)
{
    PreparedEngine engine (44100);
    // The ring doesn't exist before the first sample, so filling it must wait until after this
    // step.
    step (engine, 0.0, 0.0);
    std::fill (engine.history.begin(), engine.history.end(), 0.002);
    engine.envelope = 0.004;
    engine.envReleaseCoef = 1.0; // hold the envelope: the entry written now is 0.004

    engine.autoDetectRequested = true;
    step (engine, 0.0, 0.0);
    EXPECT_FALSE (engine.autoDetectRequested.load());
    EXPECT_TRUE (engine.autoDetectDone);
    // The current sample's entry is written before the mean is taken: 22049 entries of 0.002 and
    // one of 0.004 give a mean just above 0.002, and three times that is about 0.0060003.
    EXPECT_NEAR (engine.detectedThreshold, (22049 * 0.002 + 0.004) / 22050 * 3, 1e-12 * 0.006);

    // Without a new request nothing is measured again.
    engine.autoDetectDone = false;
    step (engine, 0.0, 0.0);
    EXPECT_FALSE (engine.autoDetectDone);
}

TEST (HalcoryEngine, AutoDetectWithinTheFirstHalfSecondCountsTheEmptyEntries)
{
    PreparedEngine engine (44100);
    Call call;
    call.peakLevel = 0.3;
    // A tenth of a second, so about four fifths of the ring is still zeros.
    for (int i = 0; i < 4410; ++i)
        step (engine, sine (750, i, 44100, 0.3), sine (750, i, 44100, 0.3), call);

    double sum = 0;
    for (int i = 0; i < 4410; ++i)
        sum += engine.history[static_cast<size_t> (i)];
    engine.autoDetectRequested = true;
    step (engine, 0.0, 0.0, call);
    const auto lastEntry = engine.history[4410];
    EXPECT_NEAR (engine.detectedThreshold, (sum + lastEntry) / 22050 * 3, 1e-12);
    // Dividing by all 22050 entries instead of the 4411 written gives about a fifth of the
    // threshold, so it must fall below a quarter.
    EXPECT_LT (engine.detectedThreshold, (sum + lastEntry) / 4411 * 3 / 4);
}

TEST (HalcoryEngine, SensFromAMeasurement)
{
    struct Case { double threshold; float sens; };
    // Decibels from -60 to -30 spread evenly over 0 to 1 and are clamped outside: 0.006 is about
    // -44.44 dB, and 15.56 / 30 is about 0.5188. NaN has to end at 0 as well.
    const Case cases[] = {
        { 0.006, 0.51876f },             // envelope mean 0.002: -44.4 dB
        { 0.0, 0.0f },                   // digital silence
        { 0.001, 0.0f },                 // -60 dB
        { 3 * 0.010541, 1.0f },          // an envelope mean of 0.010541 reaches -30 dB
        { 0.1, 1.0f },
        { std::numeric_limits<double>::quiet_NaN(), 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (halcory::ControlMapping::sensForThreshold (c.threshold), c.sens, 1e-5) << c.threshold;
}

TEST (HalcoryEngine, ControlsMapToDecibels)
{
    using halcory::ControlMapping;
    const auto db = [] (double gain) { return 20 * std::log10 (gain); };
    EXPECT_NEAR (db (ControlMapping::outputGain (0.0)), -12, 1e-12);
    EXPECT_NEAR (db (ControlMapping::outputGain (1.0)), 3, 1e-12);
    EXPECT_NEAR (db (ControlMapping::preGain (0.0)), 0, 1e-12);
    EXPECT_NEAR (db (ControlMapping::preGain (1.0)), 24, 1e-12);
    EXPECT_NEAR (db (ControlMapping::threshold (0.0)), -60, 1e-12);
    // The ends alone would allow any curve. This point fixes a straight line in decibels: -60 +
    // 0.6 x 30 = -42.
    EXPECT_NEAR (db (ControlMapping::threshold (0.6)), -42, 1e-12);
    EXPECT_NEAR (db (ControlMapping::threshold (1.0)), -30, 1e-12);
}

TEST (HalcoryEngine, MuteSilencesTheOutputWhileTheLevellingRunsOn)
{
    PreparedEngine muted (44100);
    PreparedEngine open (44100);
    Call call;
    call.peakLevel = 0.3;

    for (int i = 0; i < 30000; ++i)
    {
        const auto x = sine (750, i, 44100, 0.3);
        // Both engines have the flag cleared at the same samples, so mute stays the only
        // difference between them.
        if (i % 512 == 0)
        {
            muted.signalDetected = false;
            open.signalDetected = false;
        }
        call.mute = true;
        const auto silent = step (muted, x, 0.5 * x, call);
        // Compared by bits, so a negative sample multiplied by zero, which gives -0.0, would fail.
        ASSERT_TRUE (sameBits (silent.left, 0.0) && sameBits (silent.right, 0.0)) << i;
        call.mute = false;
        step (open, x, 0.5 * x, call);
    }

    // Shows that the levelling really was at work. Without this, two idle engines would pass the
    // equalities below.
    EXPECT_GT (muted.voiceMix, 0.99);
    EXPECT_EQ (muted.voiceMix, open.voiceMix);
    EXPECT_EQ (muted.autoGain, open.autoGain);
    EXPECT_EQ (muted.envelope, open.envelope);
    EXPECT_EQ (muted.history, open.history);

    // Mute is off since the loop's last pass. The tone goes on at the next index, and the first
    // unmuted sample must already match, with no fade-in.
    const auto x = sine (750, 30000, 44100, 0.3);
    const auto a = step (muted, x, x, call);
    const auto b = step (open, x, x, call);
    EXPECT_TRUE (sameBits (a.left, b.left) && sameBits (a.right, b.right));
    EXPECT_NE (a.left, 0.0);
}

TEST (HalcoryEngine, MonoWritesOnlyTheFirstOutput)
{
    PreparedEngine engine (44100);
    Call call;
    call.isMono = true;
    for (const bool mute : { false, true })
    {
        call.mute = mute;
        // A marker the engine wouldn't produce from these inputs, so an untouched output can be
        // told from one set to 0. Muted mono must still write the left one.
        double left = 7.0, right = 7.0;
        engine.DoProcess (0.25, 0.25, &left, &right, call.sampleRate, call.peakLevel, call.outputGain, call.threshold,
                          call.mute, call.ratio, call.isMono);
        EXPECT_EQ (right, 7.0);
        EXPECT_NE (left, 7.0);
    }
}

// Bad numbers never settle in the detector; the audio itself passes them on.
TEST (HalcoryEngine, NonNormalInputsStayOutOfTheDetector)
{
    PreparedEngine engine (44100);
    const double inputs[] = { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min(), 1e-310 };
    for (const auto x : inputs)
    {
        const auto out = step (engine, x, x);
        EXPECT_TRUE (std::isfinite (engine.envelope)) << x;
        for (const auto& section : engine.sections)
            for (int chain = 0; chain < 2; ++chain)
                ASSERT_TRUE (std::isfinite (section.x1[chain]) && std::isfinite (section.y1[chain])) << x;
        if (! std::isfinite (x))
        {
            EXPECT_FALSE (std::isfinite (out.left)) << x;
        }
    }
    // Exactly 0, so even the tiny subnormal values left no trace in the envelope.
    EXPECT_EQ (engine.envelope, 0.0);

    for (int i = 0; i < 2000; ++i)
        step (engine, sine (750, i, 44100, 0.3), 0.0);
    // The same engine, not a new one, must still follow a tone after the bad inputs.
    EXPECT_GT (engine.envelope, 0.1);
}
