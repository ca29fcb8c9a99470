#include "ReferenceRider.h"
#include "ReferenceRiderProcessor.h"
#include "support/StateBlobs.h"
#include "support/SteppedControl.h"

#include "halcory/ControlMapping.h"
#include "halcory/engine/DSP.h"
#include "halcory/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

using halcory::HalcoryAudioProcessor;

using namespace testing_support;

namespace
{
bool sameSample (double a, double b)
{
    return std::memcmp (&a, &b, sizeof (double)) == 0 || (std::isnan (a) && std::isnan (b));
}

// What one stretch of a comparison plays.
enum class Material
{
    speech,    // syllables of a voiced sound over a quiet room; the right channel is another mix
    noise,     // the room alone, its level wandering across the noise thresholds
    loud,      // speech driven past full scale
    silence,
    nonFinite, // speech strewn with infinities, and for the engine alone NaN, subnormals and -0
};

// Speech-like bursts: syllables of 80 ... 300 ms with pauses of 50 ... 350 ms, a voice of eight
// harmonics on a wandering fundamental, loudest near the detector's band, over a noisy room.
class SpokenWord
{
public:
    std::pair<double, double> next (Material material, double sampleRate, bool withNaN)
    {
        ++index;
        switch (material)
        {
            case Material::speech:
                return speech (sampleRate);
            case Material::noise:
            {
                // The room's level drifts over some seconds between about -55 and -33 dBFS.
                const auto level = 0.012 + 0.01 * std::sin (2 * M_PI * 0.4 * index / sampleRate);
                return { level * noise (random), level * noise (random) };
            }
            case Material::loud:
            {
                const auto [left, right] = speech (sampleRate);
                return { 6 * left, 6 * right };
            }
            case Material::silence:
                return { 0.0, 0.0 };
            case Material::nonFinite:
            {
                auto [left, right] = speech (sampleRate);
                constexpr double infinities[] = { std::numeric_limits<double>::infinity(),
                                                  -std::numeric_limits<double>::infinity() };
                constexpr double others[] = { std::numeric_limits<double>::quiet_NaN(),
                                              std::numeric_limits<double>::denorm_min(),
                                              -std::numeric_limits<double>::min() / 4, -0.0 };
                if (index % 2999 == 0)
                    left = infinities[(index / 2999) % 2];
                if (index % 4001 == 0)
                    right = infinities[(index / 4001) % 2];
                if (withNaN && index % 97 == 0)
                    left = others[(index / 97) % std::size (others)];
                if (withNaN && index % 89 == 0)
                    right = others[(index / 89) % std::size (others)];
                return { left, right };
            }
        }
        return { 0.0, 0.0 };
    }

private:
    std::pair<double, double> speech (double sampleRate)
    {
        if (--remaining <= 0)
        {
            voiced = ! voiced;
            const auto seconds = voiced ? 0.08 + 0.22 * unit (random) : 0.05 + 0.3 * unit (random);
            length = remaining = std::max (1, static_cast<int> (seconds * sampleRate));
            loudness = 0.03 + 0.3 * unit (random);
            fundamentalHz = 100 + 120 * unit (random);
        }

        double voice = 0;
        if (voiced)
        {
            fundamentalHz *= 1 + 0.00002 * noise (random);
            phase = std::fmod (phase + fundamentalHz / sampleRate, 1.0);
            for (int harmonic = 1; harmonic <= 8; ++harmonic)
            {
                const auto offset = (harmonic * fundamentalHz - 750) / 400;
                voice += std::sin (2 * M_PI * harmonic * phase) / (1 + offset * offset);
            }
            voice *= loudness * std::sin (M_PI * (length - remaining) / length) / 3;
        }
        return { voice + 0.003 * noise (random), 0.55 * voice + 0.003 * noise (random) };
    }

    std::mt19937 random { 2024 };
    std::uniform_real_distribution<double> unit { 0.0, 1.0 };
    std::uniform_real_distribution<double> noise { -1.0, 1.0 };
    int index = 0;
    bool voiced = false;
    int remaining = 0, length = 1;
    double loudness = 0, fundamentalHz = 150, phase = 0;
};

// Block sizes from 1 to 4096 in no particular order, so that block starts fall anywhere.
constexpr int varyingBlockSizes[] = { 1, 3, 128, 129, 64, 2, 500, 4096, 127, 1000, 7, 256, 5, 2048, 17, 511 };
} // namespace

namespace
{
// How the engine's per-sample arguments move within a stretch.
enum class EngineAutomation
{
    steps,       // every few hundred samples, as the processor's block values do
    everySample, // every argument, mute and the peak level included, changes at every sample
};

struct EngineSegment
{
    double sampleRate;
    double preparedRate; // the rate the time coefficients were set for
    int samples;
    bool isMono;
    Material material;
    EngineAutomation automation;
    int autoDetectEvery; // samples between Auto Detect requests; 0 for none
};

class EngineComparison
{
public:
    void play (const EngineSegment& segment)
    {
        engine.setTimeCoefficients (segment.preparedRate);
        engine.prepareHistory (segment.preparedRate);
        reference.prepare (segment.preparedRate);

        for (int done = 0; done < segment.samples;)
        {
            const auto length = std::min (varyingBlockSizes[blockIndex++ % std::size (varyingBlockSizes)],
                                          segment.samples - done);
            playBlock (segment, length);
            if (testing::Test::HasFatalFailure())
                return;
            done += length;
        }
    }

private:
    void playBlock (const EngineSegment& segment, int length)
    {
        engine.designDetectorFilters (segment.sampleRate, ! segment.isMono);
        engine.signalDetected = false;
        reference.startBlock (segment.sampleRate, ! segment.isMono);

        for (int i = 0; i < length; ++i, ++sampleIndex)
        {
            moveArguments (segment.automation);
            auto [left, right] = material.next (segment.material, segment.sampleRate, true);
            if (segment.isMono)
                right = left;
            if (segment.autoDetectEvery > 0 && sampleIndex % segment.autoDetectEvery == 0)
            {
                engine.autoDetectRequested = true;
                reference.autoDetectRequested = true;
            }

            // In mono the second output must stay as it was.
            double expected[2] = { -7.0, -7.0 }, actual[2] = { -7.0, -7.0 };
            reference.process (left, right, &expected[0], &expected[1], segment.sampleRate, arguments.peakLevel,
                               arguments.outputGain, arguments.threshold, arguments.mute, arguments.ratio,
                               segment.isMono);
            engine.DoProcess (left, right, &actual[0], &actual[1], segment.sampleRate, arguments.peakLevel,
                              arguments.outputGain, arguments.threshold, arguments.mute, arguments.ratio,
                              segment.isMono);
            ASSERT_TRUE (sameSample (expected[0], actual[0]) && sameSample (expected[1], actual[1]))
                << "sample " << sampleIndex << ": " << expected[0] << ", " << expected[1] << " vs " << actual[0]
                << ", " << actual[1];
            ASSERT_EQ (reference.signalDetected, engine.signalDetected.load()) << "sample " << sampleIndex;
        }

        // The processor's step after the block's last sample: a measurement is taken and cleared.
        ASSERT_EQ (reference.autoDetectDone, engine.autoDetectDone) << "block ending at " << sampleIndex;
        ASSERT_EQ (reference.autoDetectRequested, engine.autoDetectRequested.load());
        ASSERT_TRUE (sameSample (reference.detectedThreshold, engine.detectedThreshold))
            << "block ending at " << sampleIndex << ": " << reference.detectedThreshold << " vs "
            << engine.detectedThreshold;
        reference.autoDetectDone = engine.autoDetectDone = false;
    }

    void moveArguments (EngineAutomation automation)
    {
        const auto decibels = [this] (double low, double high)
        { return std::pow (10.0, (low + (high - low) * unit (random)) / 20); };
        // Mostly a block peak near full scale; now and then none, or one so high that the gain
        // target meets its floor of 1e-6.
        const auto peak = [&]
        {
            const auto kind = unit (random);
            return kind < 0.2 ? 0.0 : (kind < 0.95 ? 1.5 * unit (random) : decibels (120, 180));
        };

        if (automation == EngineAutomation::everySample)
        {
            arguments = { peak(), decibels (-12, 3), decibels (-60, -30), unit (random) < 0.2, unit (random) };
            return;
        }
        if (sampleIndex % 731 == 0)
        {
            const auto ratio = static_cast<double> (SteppedControl::snapped (static_cast<float> (unit (random))));
            arguments = { peak(), decibels (-12, 3), decibels (-60, -30), sampleIndex % (731 * 5) == 0, ratio };
        }
    }

    struct Arguments
    {
        double peakLevel = 0, outputGain = 1, threshold = 0.008;
        bool mute = false;
        double ratio = 0.8;
    };

    halcory::CDSP engine;
    ReferenceRider reference;
    SpokenWord material;
    std::mt19937 random { 99 };
    std::uniform_real_distribution<double> unit { 0.0, 1.0 };
    Arguments arguments;
    int sampleIndex = 0;
    size_t blockIndex = 0;
};
} // namespace

// The engine against the version written out step by step: speech and noise in both channels
// (and in mono), rates from an odd one up to 96 kHz, time coefficients set for another rate than
// the one played, every argument moving at every sample, Auto Detect requests throughout, and
// input the detector must keep out of its state.
TEST (HalcoryEngine, MatchesTheStepByStepVersionBitForBit)
{
    constexpr auto speech = Material::speech, noise = Material::noise, loud = Material::loud,
                   silence = Material::silence, nonFinite = Material::nonFinite;
    constexpr auto steps = EngineAutomation::steps, everySample = EngineAutomation::everySample;
    const EngineSegment segments[] = {
        { 48000, 48000, 20000, true, speech, steps, 7919 }, // the second chain never designed
        { 44100, 44100, 60000, false, speech, steps, 9973 },
        { 44100, 44100, 30000, false, noise, everySample, 4999 },
        { 48000, 48000, 30000, true, noise, steps, 5003 }, // the second chain keeps its 44.1 kHz design
        { 96000, 96000, 60000, false, loud, everySample, 20011 },
        { 37800, 37800, 40000, false, speech, everySample, 0 },
        { 11700, 11700, 20000, false, noise, steps, 3001 },
        { 48000, 96000, 20000, false, speech, steps, 0 },
        { 44100, 44100, 30000, false, nonFinite, everySample, 0 },
        { 44100, 44100, 10000, true, nonFinite, steps, 0 },
        { 96000, 96000, 20000, false, silence, steps, 7001 },
    };

    EngineComparison comparison;
    for (const auto& segment : segments)
    {
        comparison.play (segment);
        if (HasFatalFailure())
            return;
    }
}

namespace
{
struct BlockCallsCase
{
    int numChannels;
    int blockSize;
    int ratioHeldFor; // samples between RATIO readings that differ; 0: one reading for every block
    Material material;
};

// The engine's block calls as the processor makes them: one block start, then one stretch for each
// run of equal RATIO readings. The other controls move between blocks.
void compareBlockCalls (const BlockCallsCase& c)
{
    constexpr double sampleRate = 44100;
    halcory::CDSP engine;
    engine.setTimeCoefficients (sampleRate);
    engine.prepareHistory (sampleRate);
    ReferenceRiderProcessor reference;
    reference.prepareToPlay (sampleRate);
    SpokenWord material;
    std::mt19937 random { 31 };
    std::uniform_real_distribution<double> unit { 0.0, 1.0 };
    const auto control = [&] { return SteppedControl::snapped (static_cast<float> (unit (random))); };
    const bool stereo = c.numChannels == 2;

    auto ratio = control();
    for (int start = 0, block = 0; start < 30000; start += c.blockSize, ++block)
    {
        const auto main = control(), amp = control(), sens = control();
        const bool mute = block % 7 == 3;
        reference.set (ReferenceRiderProcessor::main, main);
        reference.set (ReferenceRiderProcessor::amp, amp);
        reference.set (ReferenceRiderProcessor::sens, sens);
        reference.set (ReferenceRiderProcessor::mute, mute ? 1.0f : 0.0f);

        std::vector<double> left (static_cast<size_t> (c.blockSize)), right (left.size());
        std::vector<float> ratios (left.size());
        for (size_t i = 0; i < left.size(); ++i)
        {
            std::tie (left[i], right[i]) = material.next (c.material, sampleRate, false);
            if (c.ratioHeldFor > 0 && (static_cast<size_t> (start) + i) % static_cast<size_t> (c.ratioHeldFor) == 0)
                ratio = control();
            ratios[i] = ratio;
        }
        auto expectedLeft = left, expectedRight = right;
        reference.processBlock (expectedLeft.data(), stereo ? expectedRight.data() : nullptr, c.blockSize, sampleRate,
                                nullptr, ratios.data());

        auto* const second = stereo ? right.data() : nullptr;
        halcory::CDSP::BlockControls controls;
        controls.preGain = ReferenceRiderProcessor::preGainFor (amp);
        controls.outputGain = ReferenceRiderProcessor::outputGainFor (main);
        // As the processor maps NoiseSens.
        controls.threshold = halcory::ControlMapping::threshold (static_cast<double> (sens));
        controls.mute = mute;
        engine.startBlock (left.data(), second, c.blockSize, sampleRate, controls);
        for (int from = 0, to = 1; from < c.blockSize; from = to++)
        {
            while (to < c.blockSize && ratios[static_cast<size_t> (to)] == ratios[static_cast<size_t> (from)])
                ++to;
            engine.processStretch (left.data() + from, second == nullptr ? nullptr : second + from, to - from,
                                   static_cast<double> (ratios[static_cast<size_t> (from)]));
        }

        for (size_t i = 0; i < left.size(); ++i)
            ASSERT_TRUE (sameSample (left[i], expectedLeft[i]) && sameSample (right[i], expectedRight[i]))
                << "block " << block << ", sample " << i << ": " << expectedLeft[i] << ", " << expectedRight[i]
                << " vs " << left[i] << ", " << right[i];
        ASSERT_EQ (engine.isPreAmpPeaking(), reference.preAmpPeak) << "block " << block;
        ASSERT_EQ (engine.isVoiceDetected(), reference.signalDetected()) << "block " << block;
        ASSERT_TRUE (sameSample (engine.smoothedPeak, reference.smoothedPeak)) << "block " << block;
    }
}
} // namespace

// Stretches of one sample, of a few, and of whole blocks, in mono (the second channel must stay as
// it was) and stereo, on speech, loud speech and noise.
TEST (HalcoryEngine, BlockCallsMatchTheStepByStepVersionWhereverRatioSplitsTheBlock)
{
    const BlockCallsCase cases[] = {
        { 2, 512, 0, Material::speech },   { 2, 512, 1, Material::speech }, { 2, 64, 5, Material::loud },
        { 1, 256, 37, Material::speech },  { 1, 1, 3, Material::noise },    { 2, 4096, 700, Material::loud },
        { 2, 100, 100, Material::noise },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.numChannels << " channels, blocks of " << c.blockSize
                                         << ", RATIO held for " << c.ratioHeldFor);
        compareBlockCalls (c);
        if (HasFatalFailure())
            return;
    }
}

namespace
{
// How the host moves the controls between blocks.
enum class Moves
{
    none,
    everyBlock, // the four continuous controls, to values off the 0.001 grid as well
    sometimes,  // the four continuous controls, every twentieth block
};

enum class Switches
{
    steady,
    mute,   // Mute flips now and then
    enable, // Enable flips now and then
};

struct ProcessorSegment
{
    double sampleRate;
    int numChannels;
    int samples;
    Material material;
    int blockSize; // 0: varying sizes
    Moves moves;
    Switches switches;
    int autoDetectEvery; // blocks between Auto Detect requests; 0 for none
    bool singlePrecision;
};

class ProcessorComparison
{
public:
    ProcessorComparison()
    {
        // Every control starts where the test can follow it.
        for (int index = 0; index < ReferenceRiderProcessor::numControls; ++index)
            set (index, initialValues[index]);
    }

    void play (const ProcessorSegment& segment)
    {
        prepareProcessor (processor, segment.numChannels, segment.sampleRate, 4096);
        reference.prepareToPlay (segment.sampleRate);
        // Each stretch starts on and unmuted; only its own switches flip.
        set (ReferenceRiderProcessor::enable, 1.0f);
        set (ReferenceRiderProcessor::mute, 0.0f);

        for (int done = 0; done < segment.samples; ++blockIndex)
        {
            const auto size = segment.blockSize > 0 ? segment.blockSize
                                                    : varyingBlockSizes[blockIndex % std::size (varyingBlockSizes)];
            const auto length = std::min (size, segment.samples - done);
            moveControls (segment);
            if (segment.autoDetectEvery > 0 && blockIndex % static_cast<size_t> (segment.autoDetectEvery) == 0)
            {
                processor.dsp.autoDetectRequested = true;
                reference.requestAutoDetect();
            }
            playBlock (segment, length);
            if (testing::Test::HasFatalFailure())
                return;
            done += length;
        }
    }

private:
    static constexpr float initialValues[] = { 1.0f, 0.7f, 0.0f, 0.8f, 0.6f, 0.0f };

    void set (int index, float normalised)
    {
        processor.getParameters()[index]->setValueNotifyingHost (normalised);
        reference.set (static_cast<ReferenceRiderProcessor::Control> (index), normalised);
    }

    void moveControls (const ProcessorSegment& segment)
    {
        const bool move = segment.moves == Moves::everyBlock
                       || (segment.moves == Moves::sometimes && blockIndex % 20 == 0);
        if (move)
            for (const auto control : { ReferenceRiderProcessor::main, ReferenceRiderProcessor::amp,
                                        ReferenceRiderProcessor::ratio, ReferenceRiderProcessor::sens })
                set (control, static_cast<float> (unit (random)));

        const auto flip = [this] (ReferenceRiderProcessor::Control control)
        {
            if (unit (random) < 0.15)
                set (control, reference.value (control) >= 0.5f ? 0.0f : 1.0f);
        };
        if (segment.switches == Switches::mute)
            flip (ReferenceRiderProcessor::mute);
        if (segment.switches == Switches::enable)
            flip (ReferenceRiderProcessor::enable);
    }

    void playBlock (const ProcessorSegment& segment, int length)
    {
        const bool stereo = segment.numChannels == 2;
        std::vector<double> left (static_cast<size_t> (length)), right (left.size());
        for (size_t i = 0; i < left.size(); ++i)
        {
            // No NaN here: the largest magnitude of a block that holds one is left open.
            std::tie (left[i], right[i]) = material.next (segment.material, segment.sampleRate, false);
            if (segment.singlePrecision)
            {
                left[i] = static_cast<float> (left[i]);
                right[i] = static_cast<float> (right[i]);
            }
        }

        auto expectedLeft = left, expectedRight = right;
        const auto sensWritten = reference.processBlock (expectedLeft.data(), stereo ? expectedRight.data() : nullptr,
                                                         length, segment.sampleRate);

        ScopedChangeCounter changes (processor);
        const auto actual = processed (segment, left, right, length);

        for (int i = 0; i < length; ++i)
        {
            const auto at = static_cast<size_t> (i);
            auto expected = std::pair { expectedLeft[at], expectedRight[at] };
            if (segment.singlePrecision)
                expected = { static_cast<float> (expected.first), static_cast<float> (expected.second) };
            ASSERT_TRUE (sameSample (actual.getSample (0, i), expected.first)
                         && (! stereo || sameSample (actual.getSample (1, i), expected.second)))
                << "block " << blockIndex << " of " << length << ", sample " << i << ": " << expected.first << ", "
                << expected.second << " vs " << actual.getSample (0, i) << ", "
                << actual.getSample (stereo ? 1 : 0, i);
        }

        ASSERT_EQ (processor.dsp.preAmpPeak.load(), reference.preAmpPeak) << "block " << blockIndex;
        ASSERT_EQ (processor.dsp.signalDetected.load(), reference.signalDetected()) << "block " << blockIndex;
        ASSERT_TRUE (sameSample (processor.dsp.smoothedPeak, reference.smoothedPeak))
            << "block " << blockIndex << ": slewed peak " << processor.dsp.smoothedPeak << " vs "
            << reference.smoothedPeak;
        ASSERT_EQ (processor.dsp.autoDetectRequested.load(), reference.autoDetectRequested()) << "block " << blockIndex;
        const auto sens = processor.sensParameter->get();
        const auto expectedSens = reference.value (ReferenceRiderProcessor::sens);
        ASSERT_EQ (std::memcmp (&sens, &expectedSens, sizeof (float)), 0)
            << "block " << blockIndex << ": Sens " << sens << " vs " << expectedSens;
        // A measured Sens reaches the host as a change of "dbSens", and only then.
        const auto expectedChanges = sensWritten ? juce::Array<int> ({ ReferenceRiderProcessor::sens })
                                                 : juce::Array<int>();
        ASSERT_EQ (changes.changed, expectedChanges) << "block " << blockIndex;
    }

    juce::AudioBuffer<double> processed (const ProcessorSegment& segment, const std::vector<double>& left,
                                         const std::vector<double>& right, int length)
    {
        juce::AudioBuffer<double> buffer (segment.numChannels, length);
        for (int i = 0; i < length; ++i)
        {
            buffer.setSample (0, i, left[static_cast<size_t> (i)]);
            if (segment.numChannels == 2)
                buffer.setSample (1, i, right[static_cast<size_t> (i)]);
        }

        juce::MidiBuffer midi;
        if (! segment.singlePrecision)
        {
            processor.processBlock (buffer, midi);
            return buffer;
        }
        juce::AudioBuffer<float> floats;
        floats.makeCopyOf (buffer);
        processor.processBlock (floats, midi);
        buffer.makeCopyOf (floats);
        return buffer;
    }

    HalcoryAudioProcessor processor;
    ReferenceRiderProcessor reference;
    SpokenWord material;
    std::mt19937 random { 7 };
    std::uniform_real_distribution<double> unit { 0.0, 1.0 };
    size_t blockIndex = 0;
};
} // namespace

// The processor against the step-by-step version: the controls as a host moves them between blocks
// (blocks of one sample make that every sample), Mute and Enable flipping, Auto Detect pressed
// during noise and during speech, mono and stereo with different channels, both precisions, and
// rates from an odd one up to 96 kHz. Audio, lamps, the measured Sens and the host's notification
// of it must all agree.
TEST (HalcoryProcessor, MatchesTheStepByStepVersionBitForBit)
{
    constexpr auto speech = Material::speech, noise = Material::noise, loud = Material::loud,
                   silence = Material::silence, nonFinite = Material::nonFinite;
    constexpr auto none = Moves::none, everyBlock = Moves::everyBlock, sometimes = Moves::sometimes;
    constexpr auto steady = Switches::steady, mute = Switches::mute, enable = Switches::enable;
    const ProcessorSegment segments[] = {
        { 48000, 1, 40000, speech, 0, sometimes, steady, 23, false },   // a processor that starts in mono
        { 44100, 2, 90000, speech, 512, none, steady, 37, false },
        { 44100, 2, 50000, noise, 0, sometimes, enable, 5, false },     // Auto Detect during noise
        { 44100, 2, 40000, speech, 256, everyBlock, mute, 9, true },
        { 96000, 2, 100000, loud, 4096, sometimes, steady, 4, false },
        { 37800, 2, 3000, speech, 1, everyBlock, steady, 500, false },  // controls change every sample
        { 48000, 1, 30000, noise, 0, none, mute, 3, true },             // mono after stereo: a stale second chain
        // At 11700 Hz the slew's coefficient depends on which product comes first.
        { 11700, 2, 20000, speech, 0, sometimes, steady, 11, false },
        { 44100, 2, 30000, nonFinite, 0, sometimes, steady, 0, false },
        { 96000, 2, 30000, silence, 1024, none, enable, 6, false },
    };

    ProcessorComparison comparison;
    for (const auto& segment : segments)
    {
        comparison.play (segment);
        if (HasFatalFailure())
            return;
    }
}
