#include "halcory/engine/dsp/LevelledCeiling.h"
#include "halcory/engine/DSP.h"
#include "halcory/engine/dsp/TimeCoefficient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using halcory::LevelledCeiling;

namespace
{
LevelledCeiling preparedCeiling (double sampleRate)
{
    LevelledCeiling ceiling;
    ceiling.releaseCoef = halcory::timeCoefficient (LevelledCeiling::releaseMs, sampleRate);
    return ceiling;
}

bool sameBits (double a, double b)
{
    return std::memcmp (&a, &b, sizeof (double)) == 0;
}
} // namespace

// Where the rider's gain keeps the sample at or below full scale it is used as it is; where it
// would carry it past, the gain is the largest that keeps it there, rounding included.
TEST (HalcoryLevelledCeiling, LowersTheGainJustEnough)
{
    struct Case
    {
        double autoGain, inputPeak;
    };
    const Case untouched[] = { { 2.0, 0.5 }, { 6.8, 0.0 }, { 6.8, 0.147 }, { 0.000001, 1e6 }, { 1.0, 1.0 } };
    for (const auto& c : untouched)
    {
        auto ceiling = preparedCeiling (44100);
        EXPECT_TRUE (sameBits (ceiling.levelledGain (c.autoGain, c.inputPeak, -0.5 * c.inputPeak), c.autoGain))
            << c.autoGain;
        EXPECT_EQ (ceiling.ceilingFactor, 1.0);
    }

    // Peaks whose reciprocal rounds up as well as down, pre-amplified ones far past full scale, and
    // gains at the rider's floor.
    std::mt19937 random { 29 };
    std::uniform_real_distribution<double> exponent { -1.0, 2.0 };
    for (int i = 0; i < 20000; ++i)
    {
        const auto inputPeak = std::pow (10.0, exponent (random));
        const auto autoGain = i % 7 == 0 ? 0.000001 : 8.0;
        auto ceiling = preparedCeiling (44100);
        // The larger sample on either side, of either sign.
        const auto gain = i % 2 == 0 ? ceiling.levelledGain (autoGain, inputPeak, 0.3 * inputPeak)
                                     : ceiling.levelledGain (autoGain, -0.9 * inputPeak, -inputPeak);
        if (autoGain * inputPeak <= 1)
        {
            ASSERT_TRUE (sameBits (gain, autoGain)) << inputPeak;
            continue;
        }
        ASSERT_LE (gain * inputPeak, 1.0) << inputPeak;
        ASSERT_GE (gain, 1 / inputPeak * (1 - 4 * std::numeric_limits<double>::epsilon())) << inputPeak;
        ASSERT_LT (ceiling.ceilingFactor, 1.0) << inputPeak;
    }
}

// After a lowering the gain comes back to the rider's smoothly: 99 % of the way in releaseMs, and
// exactly the rider's within three times that, at every rate.
TEST (HalcoryLevelledCeiling, LetsTheGainBackOverItsRelease)
{
    for (const auto sampleRate : { 11700.0, 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        auto ceiling = preparedCeiling (sampleRate);
        constexpr double autoGain = 4.0;
        ceiling.levelledGain (autoGain, 2.5, 2.5); // one sample asks for a tenth of the gain
        const auto lowered = ceiling.ceilingFactor;
        ASSERT_NEAR (lowered, 0.1, 1e-15);

        const auto releaseSamples = LevelledCeiling::releaseMs * 0.001 * sampleRate;
        double previous = lowered;
        int samples = 0;
        while (ceiling.ceilingFactor != 1 && samples < 10 * releaseSamples)
        {
            const auto gain = ceiling.levelledGain (autoGain, 0.01, 0.01);
            ++samples;
            ASSERT_GT (ceiling.ceilingFactor, previous) << sampleRate << " Hz, sample " << samples;
            // Never more than the rider gives, never a step of more than the release allows.
            ASSERT_LE (gain, autoGain);
            ASSERT_LE (ceiling.ceilingFactor - previous,
                       (1 - previous) * (1 - ceiling.releaseCoef) * (1 + 1e-9) + 1e-6);
            if (samples == static_cast<int> (std::ceil (releaseSamples)))
            {
                EXPECT_GE (ceiling.ceilingFactor, 1 - 0.0100001 * (1 - lowered)) << sampleRate;
            }
            previous = ceiling.ceilingFactor;
        }
        EXPECT_EQ (ceiling.ceilingFactor, 1.0) << sampleRate;
        EXPECT_GT (samples, releaseSamples) << sampleRate;
        EXPECT_LE (samples, 3 * releaseSamples + 1) << sampleRate;
        EXPECT_TRUE (sameBits (ceiling.levelledGain (autoGain, 0.01, 0.01), autoGain));
    }
}

// The lowered gain carries on over the samples after the loud one: no sample is flattened while
// its neighbours keep the rider's full gain, as a clipper would; a louder one lowers it again.
TEST (HalcoryLevelledCeiling, HoldsTheLoweredGainForTheNextSamples)
{
    auto ceiling = preparedCeiling (44100);
    constexpr double autoGain = 5.0;
    const auto atPeak = ceiling.levelledGain (autoGain, 0.4, 0.4);
    EXPECT_LE (atPeak * 0.4, 1.0);
    const auto after = ceiling.levelledGain (autoGain, 0.19, 0.19);
    EXPECT_GT (after, atPeak);
    EXPECT_LT (after, atPeak * 1.02); // a hundredth of the way back after one sample at 44.1 kHz
    const auto louder = ceiling.levelledGain (autoGain, 0.8, 0.8);
    EXPECT_LE (louder * 0.8, 1.0);
    EXPECT_LT (louder, after);
}

namespace
{
// An engine in mid-voice: the cross-fade fully on, so the output is the levelled signal itself.
struct SpeakingEngine : halcory::CDSP
{
    SpeakingEngine()
    {
        setTimeCoefficients (44100);
        designDetectorFilters (44100, true);
        voiceMix = 1;
        autoGain = 5;
        signalDetected = true;
    }

    std::pair<double, double> step (double left, double right, bool isMono = false, bool mute = false)
    {
        double outLeft = 0, outRight = 0;
        // A slewed peak of 0.1: the rider's own limit would allow a gain of 10.
        DoProcess (left, right, &outLeft, &outRight, 44100, 0.1, outputGain, 0.0, mute, 0.5, isMono);
        return { outLeft, outRight };
    }

    static constexpr double outputGain = 0.5;
};
} // namespace

// Through the engine: the larger channel sets the gain for both, mono heeds only its one channel,
// a non-finite sample lowers nothing, and Mute does not stop the ceiling from following the audio.
TEST (HalcoryLevelledCeiling, TheEngineHoldsBothChannelsUnderOutput)
{
    {
        SpeakingEngine engine;
        const auto [left, right] = engine.step (0.1, -0.4);
        EXPECT_LE (std::abs (right), SpeakingEngine::outputGain);
        EXPECT_GT (std::abs (right), SpeakingEngine::outputGain * (1 - 1e-15));
        EXPECT_NEAR (left / right, -0.25, 1e-15); // one gain for both channels
    }
    {
        SpeakingEngine engine, plain;
        const auto mono = engine.step (0.1, 0.9, true);
        const auto reference = plain.step (0.1, 0.1, true);
        EXPECT_TRUE (sameBits (mono.first, reference.first));
        EXPECT_EQ (engine.ceiling.ceilingFactor, 1.0);
    }
    for (const auto bad : { std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN() })
    {
        SpeakingEngine engine, plain;
        engine.step (bad, 0.05);
        plain.step (0.0, 0.05);
        EXPECT_EQ (engine.ceiling.ceilingFactor, 1.0) << bad;
        const auto after = engine.step (0.05, 0.05);
        const auto reference = plain.step (0.05, 0.05);
        EXPECT_TRUE (sameBits (after.first, reference.first)) << bad;

        // Nor does it hide a loud sample on the other side.
        const auto [left, right] = engine.step (bad, 0.4);
        EXPECT_LE (std::abs (right), SpeakingEngine::outputGain) << bad;
        EXPECT_LT (engine.ceiling.ceilingFactor, 1.0) << bad;
        const auto swapped = plain.step (0.4, bad);
        EXPECT_LE (std::abs (swapped.first), SpeakingEngine::outputGain) << bad;
    }
    {
        SpeakingEngine muted, open;
        const auto silent = muted.step (0.5, 0.5, false, true);
        open.step (0.5, 0.5);
        EXPECT_EQ (silent.first, 0.0);
        EXPECT_LT (muted.ceiling.ceilingFactor, 1.0);
        EXPECT_EQ (muted.ceiling.ceilingFactor, open.ceiling.ceilingFactor);
    }
}
