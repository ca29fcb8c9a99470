#include "shared/PluginProcessorBehaviour.h"
#include "support/AllocationCounter.h"
#include "support/DeclaredParameters.h"
#include "support/PassThrough.h"
#include "support/Programs.h"
#include "support/StateBlobs.h"
#include "support/UpdateCheckOfProcessor.h"

#include "vintrel/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ostream>

using vintrel::VintrelAudioProcessor;

using namespace testing_support;

namespace
{
// Every setting the state holds: Enable, Level, Warmth, Output and Monitor, and the decibel display.
struct Settings
{
    std::array<float, std::size (vintrel::controls::all)> parameters; // in table order
    bool isDecibel;
};

constexpr Settings defaults { { 1.0f, 0.0f, 0.0f, 0.995f, 0.0f }, false };
constexpr Settings everyControlMoved { { 0.0f, 0.731f, 0.25f, 0.5f, 1.0f }, true };

void apply (VintrelAudioProcessor& processor, const Settings& settings)
{
    for (size_t index = 0; index < settings.parameters.size(); ++index)
        processor.controlParameters.all()[index]->setValueNotifyingHost (settings.parameters[index]);
    processor.isDecibel = settings.isDecibel;
}

Settings settingsOf (const VintrelAudioProcessor& processor)
{
    Settings settings { {}, processor.isDecibel.load() };
    for (size_t index = 0; index < settings.parameters.size(); ++index)
        settings.parameters[index] = processor.controlParameters.all()[index]->getValue();
    return settings;
}

template <typename Sample>
juce::AudioBuffer<Sample> testSignal (int numChannels, int numSamples, int offset = 0)
{
    juce::AudioBuffer<Sample> buffer (numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, static_cast<Sample> (0.9 * std::sin (0.01 * (i + offset) * (channel + 1))
                                                               + 0.2 * std::sin (0.37 * (i + offset))));
    return buffer;
}

// Prepared for stereo at the rate and driven by one block at full Level, so that the engine and
// the meter have moved.
void prepareAndDrive (VintrelAudioProcessor& processor, double sampleRate)
{
    prepareProcessor (processor, 2, sampleRate, 256);
    processor.mainParameter->setValueNotifyingHost (1.0f);
    auto block = testSignal<double> (2, 256);
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
}
} // namespace

// Vintrel's side of what both processors do alike.
template <>
struct PluginProcessorTraits<VintrelAudioProcessor>
{
    static constexpr const char* name = "Vintrel";
    static constexpr const char* freshSettingsXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS dbEnable=\"1\" dbMain=\"0.0\" "
        "dbWarmth=\"0.0\" dbOutput=\"0.9950000047683716\" dbMonitor=\"0\" isDecibel=\"0\"/>";
    static constexpr const char* changedSettingsXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS dbEnable=\"0\" dbMain=\"0.7310000061988831\" "
        "dbWarmth=\"0.25\" dbOutput=\"0.5\" dbMonitor=\"1\" isDecibel=\"1\"/>";

    static void moveEveryControl (VintrelAudioProcessor& processor) { apply (processor, everyControlMoved); }

    static void play (VintrelAudioProcessor& processor)
    {
        prepareAndDrive (processor, 44100);
        ASSERT_GT (processor.meterLevel.load(), 0.0);
    }

    struct Snapshot
    {
        double meterLevel;
        int windowIndex;
        double lowBandEnvelope;
        bool operator== (const Snapshot& other) const
        {
            return meterLevel == other.meterLevel && windowIndex == other.windowIndex
                && lowBandEnvelope == other.lowBandEnvelope;
        }
    };

    static Snapshot snapshotOf (const VintrelAudioProcessor& processor)
    {
        return { processor.meterLevel.load(), processor.dsp.windowIndex, processor.dsp.bands[0].envelope };
    }

    template <typename Sample>
    static juce::AudioBuffer<Sample> signal (int numChannels, int numSamples, int offset = 0)
    {
        return testSignal<Sample> (numChannels, numSamples, offset);
    }

    static void prepareForSignal (VintrelAudioProcessor& processor)
    {
        prepareProcessor (processor, 2, 44100, 300);
        processor.mainParameter->setValueNotifyingHost (0.6f);
        processor.warmthParameter->setValueNotifyingHost (0.9f);
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P (Vintrel, PluginProcessorBehaviour, VintrelAudioProcessor);

TEST (VintrelProcessor, DeclaresItsParametersAsTheHostSeesThem)
{
    VintrelAudioProcessor processor;
    expectParameters (processor, { { "dbEnable", "Enable", 1.0f }, { "dbMain", "Level", 0.0f }, { "dbWarmth", "Warmth", 0.0f },
                                   { "dbOutput", "Output", 0.995f }, { "dbMonitor", "Monitor", 0.0f } });

    // Steps of 0.001, value texts with two decimals.
    auto& main = *processor.mainParameter;
    EXPECT_FLOAT_EQ (main.range.interval, 0.001f);
    EXPECT_EQ (static_cast<juce::AudioProcessorParameter&> (main).getText (0.1234f, 100), "0.12");
    EXPECT_EQ (main.getCurrentValueAsText(), "0.00");
    main.setValueNotifyingHost (0.12345f);
    EXPECT_FLOAT_EQ (main.get(), 0.123f);
    EXPECT_EQ (processor.outputParameter->getCurrentValueAsText(), "1.00");
}

namespace
{
struct LoadCase
{
    std::string what;
    juce::MemoryBlock blob;
    Settings before, after;
};

juce::MemoryBlock settingsBlob (const juce::String& attributes)
{
    return binaryXml ("<MYPLUGINSETTINGS " + attributes + "/>");
}

std::vector<LoadCase> loadCases()
{
    VintrelAudioProcessor saved;
    apply (saved, everyControlMoved);

    auto beyondTheData = binaryXml (R"(<MYPLUGINSETTINGS dbMain="0.25"/>)", 100000);
    beyondTheData.setSize (beyondTheData.getSize() - 1); // no terminating zero either

    std::vector<LoadCase> cases {
        { "a state saved with every control moved", stateOf (saved), defaults, everyControlMoved },
        // A missing attribute keeps its parameter, but the display flag reads as false.
        { "no attributes", settingsBlob (""), { { 1.0f, 0.3f, 0.0f, 0.995f, 1.0f }, true },
          { { 1.0f, 0.3f, 0.0f, 0.995f, 1.0f }, false } },
        { "a length field beyond the data", beyondTheData, defaults, { { 1.0f, 0.25f, 0.0f, 0.995f, 0.0f }, false } },
        // Numbers as JUCE reads them leniently, then limited to the parameters' ranges.
        { "text that is not a number", settingsBlob (R"(dbMain="loud" dbWarmth="0.3dB" dbOutput="7")"),
          { { 1.0f, 0.5f, 0.0f, 0.995f, 0.0f }, false }, { { 1.0f, 0.0f, 0.3f, 1.0f, 0.0f }, false } },
    };

    // One setting read from one attribute, from a processor that holds another value there.
    constexpr int decibelDisplay = 5;
    struct Read
    {
        const char* attribute;
        int setting;
        float value;
    };
    const Read reads[] = {
        // The display flag as JUCE reads booleans.
        { R"(isDecibel=" yes")", decibelDisplay, 1 }, { R"(isDecibel="True")", decibelDisplay, 1 },
        { R"(isDecibel="1")", decibelDisplay, 1 },    { R"(isDecibel="y")", decibelDisplay, 1 },
        { R"(isDecibel="0")", decibelDisplay, 0 },    { R"(isDecibel="no")", decibelDisplay, 0 },
        { R"(isDecibel="false")", decibelDisplay, 0 }, { R"(isDecibel="")", decibelDisplay, 0 },
        // A switch is on from 0.5; the host hears of every value within 0 ... 1.
        { R"(dbEnable="5")", 0, 1 },     { R"(dbEnable="0.7")", 0, 1 },  { R"(dbEnable="0.3")", 0, 0 },
        { R"(dbEnable="-2")", 0, 0 },    { R"(dbMonitor="2")", 4, 1 },   { R"(dbMonitor="0.5")", 4, 1 },
        { R"(dbMonitor="0.49")", 4, 0 }, { R"(dbMain="1.5")", 1, 1 },    { R"(dbMain="0.25")", 1, 0.25f },
        { R"(dbWarmth="-3")", 2, 0 },    { R"(dbOutput="7")", 3, 1 },
        { R"(dbOutput="0.9950000047683716")", 3, 0.995f },
    };
    for (const auto& read : reads)
    {
        const auto isSwitch = read.setting == 0 || read.setting == 4 || read.setting == decibelDisplay;
        const auto other = isSwitch ? 1.0f - read.value : (read.value > 0.5f ? 0.25f : 0.75f);
        Settings before { { 1.0f, 0.5f, 0.5f, 0.5f, 0.0f }, false };
        auto after = before;
        if (read.setting == decibelDisplay)
        {
            before.isDecibel = other > 0.5f;
            after.isDecibel = read.value > 0.5f;
        }
        else
        {
            before.parameters[static_cast<size_t> (read.setting)] = other;
            after.parameters[static_cast<size_t> (read.setting)] = read.value;
        }
        cases.push_back ({ read.attribute, settingsBlob (read.attribute), before, after });
    }

    // "nan" reads as not-a-number: such an attribute counts as missing, so the parameter keeps its
    // value and the engine stays clean. "inf" and numbers too large for a double read as infinite,
    // and like any other number beyond the range they are limited to it (both plug-ins alike).
    const Settings before { { 0.0f, 0.4f, 0.3f, 0.995f, 1.0f }, false };
    const Settings allOn { { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f }, false };
    const Settings allOff { { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f }, false };
    struct NotFinite
    {
        const char* text;
        const Settings& after;
    };
    for (const auto& [text, after] : { NotFinite { "nan", before }, NotFinite { "NaN", before },
                                       NotFinite { "inf", allOn }, NotFinite { "1e999", allOn },
                                       NotFinite { "-inf", allOff } })
    {
        juce::String attributes;
        for (const auto* id : { "dbEnable", "dbMain", "dbWarmth", "dbOutput", "dbMonitor" })
            attributes << id << "=\"" << text << "\" ";
        cases.push_back ({ attributes.toStdString(), settingsBlob (attributes), before, after });
    }
    return cases;
}
} // namespace

// Texts on which JUCE's XML parser once looped for ever: the call returns (ctest stops these cases
// after a minute) and nothing changes.
TEST (StatesThatHungTheParser, LeaveVintrelAsItWas)
{
    const juce::File corpus { FUZZ_CORPUS_PATH };
    for (const auto& [name, blob] : parserLoopStates (corpus.getChildFile ("vintrel_state_fuzzer")))
    {
        VintrelAudioProcessor processor;
        processor.isDecibel = true;
        const auto before = stateOf (processor);
        ScopedChangeCounter counter (processor);
        loadState (processor, blob);

        EXPECT_EQ (stateOf (processor), before) << name;
        EXPECT_TRUE (counter.changed.isEmpty()) << name;
    }
}

// Loading sets every parameter from its attribute or keeps it, and tells the host of all five,
// each with a value within 0 ... 1; audio afterwards stays finite.
TEST (VintrelProcessor, LoadsSettingsAsTheRulesSay)
{
    for (const auto& c : loadCases())
    {
        SCOPED_TRACE (c.what);
        VintrelAudioProcessor processor;
        prepareProcessor (processor, 2, 44100, 256);
        apply (processor, c.before);

        ScopedChangeCounter counter (processor);
        loadState (processor, c.blob);

        const auto after = settingsOf (processor);
        const auto& expected = c.after.parameters;
        for (size_t index = 0; index < 5; ++index)
            EXPECT_NEAR (after.parameters[index], expected[index], 1e-6f) << "parameter " << index;
        EXPECT_EQ (after.isDecibel, c.after.isDecibel);

        ASSERT_EQ (counter.changed, juce::Array<int> ({ 0, 1, 2, 3, 4 }));
        for (int index = 0; index < 5; ++index)
            EXPECT_NEAR (counter.values[index], expected[static_cast<size_t> (index)], 1e-6f) << "heard " << index;

        auto buffer = testSignal<double> (2, 256);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        EXPECT_TRUE (std::isfinite (processor.meterLevel.load()));
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_TRUE (std::isfinite (buffer.getSample (channel, 255)));
    }
}

TEST (VintrelProcessor, AnswersOneProgramNamedDefault)
{
    VintrelAudioProcessor processor;
    expectOneDefaultProgram (processor);
}

// The engine writes its tiny offsets into silence too, so a cleared block comes back written.
TEST (VintrelProcessor, ASilentBlockComesBackNoLongerFlaggedCleared)
{
    VintrelAudioProcessor processor;
    prepareProcessor (processor, 2, 44100, 64);
    juce::AudioBuffer<float> cleared (2, 64);
    cleared.clear();
    juce::MidiBuffer midi;
    processor.processBlock (cleared, midi);
    EXPECT_FALSE (cleared.hasBeenCleared());
}

// Once a block at a rate has been processed, neither path touches the heap again, also not for
// shorter blocks; only a block larger than any before may grow the float path's buffer once.
TEST (VintrelProcessor, ProcessingDoesNotAllocateOnceRunning)
{
    SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED();
    VintrelAudioProcessor processor;
    prepareProcessor (processor, 2, 48000, 512);
    juce::MidiBuffer midi;
    auto floats = testSignal<float> (2, 512);
    auto doubles = testSignal<double> (2, 512);
    auto shortFloats = testSignal<float> (2, 100);
    auto longFloats = testSignal<float> (2, 2048);

    processor.processBlock (floats, midi);
    processor.processBlock (doubles, midi);

    {
        ScopedAllocationCounter counter;
        for (int block = 0; block < 50; ++block)
        {
            processor.processBlock (floats, midi);
            processor.processBlock (doubles, midi);
            processor.processBlock (shortFloats, midi);
        }
        EXPECT_EQ (counter.count(), 0);
    }

    processor.processBlock (longFloats, midi);
    {
        ScopedAllocationCounter counter;
        processor.processBlock (longFloats, midi);
        processor.processBlock (floats, midi);
        EXPECT_EQ (counter.count(), 0);
    }
}

// The windows for a new rate are made by prepareToPlay and taken over at the first block at that
// rate, without touching the heap on the audio thread.
TEST (VintrelProcessor, PreparingAtANewRateMakesTheWindowsOffTheAudioThread)
{
    SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED();
    VintrelAudioProcessor processor;
    prepareProcessor (processor, 2, 48000, 128);
    auto doubles = testSignal<double> (2, 128);
    juce::MidiBuffer midi;
    processor.processBlock (doubles, midi);

    prepareProcessor (processor, 2, 96000, 128);
    EXPECT_EQ (processor.dsp.bands[0].window.size(), 14400u) << "still the windows of the rate in play";
    {
        ScopedAllocationCounter counter;
        processor.processBlock (doubles, midi);
        EXPECT_EQ (counter.count(), 0);
    }
    EXPECT_EQ (processor.dsp.bands[0].window.size(), 28800u);
    EXPECT_EQ (processor.dsp.windowIndex, 128);
}

// A host may prepare a rate and then play another (or the old one) after all: the 0.3 s of window
// history carry on as if nothing had been prepared.
TEST (VintrelProcessor, PreparingARateThatIsNeverPlayedKeepsTheWindowHistory)
{
    VintrelAudioProcessor reprepared, steady;
    for (auto* processor : { &reprepared, &steady })
    {
        prepareProcessor (*processor, 2, 44100, 441);
        processor->mainParameter->setValueNotifyingHost (0.7f);
    }

    juce::MidiBuffer midi;
    int differingSamples = 0;
    double largestDeviation = 0;
    for (int block = 0; block < 200; ++block)
    {
        if (block == 100)
        {
            prepareProcessor (reprepared, 2, 96000, 441);
            prepareProcessor (reprepared, 2, 44100, 441);
        }

        // Loud and quiet passages, so that the windows' RMS steers the band releases.
        auto a = testSignal<double> (2, 441, block * 441);
        a.applyGain ((block / 10) % 2 == 0 ? 1.0 : 0.05);
        auto b = a;
        reprepared.processBlock (a, midi);
        steady.processBlock (b, midi);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 441; ++i)
                if (a.getSample (channel, i) != b.getSample (channel, i))
                {
                    ++differingSamples;
                    largestDeviation = std::max (largestDeviation, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));
                }
    }
    EXPECT_EQ (differingSamples, 0) << "largest deviation " << largestDeviation;
}

// A host that processes before telling the rate would otherwise drive the engine's filters with
// infinite coefficients and leave them stuck: such a block is passed through untouched.
TEST (VintrelProcessor, ABlockBeforeAnySampleRateIsLeftAlone)
{
    VintrelAudioProcessor processor;
    auto buffer = testSignal<double> (2, 128);
    const auto input = buffer;
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    for (int i = 0; i < 128; ++i)
        ASSERT_EQ (buffer.getSample (0, i), input.getSample (0, i));
    EXPECT_TRUE (processor.dsp.bands[0].window.empty());
}

TEST (VintrelProcessor, EachInstanceAsksItsUpdateScriptOnceAndKeepsItsOwnAnswer)
{
    kaver::testing::expectEachInstanceAsksOnceForItself<VintrelAudioProcessor> ("GET /vintrel_update.php?v=1.0.7 HTTP/1.1");
}

TEST (VintrelProcessor, DestroyingItDoesNotWaitForASilentUpdateServer)
{
    kaver::testing::expectDestroyingDoesNotWaitForASilentServer<VintrelAudioProcessor>();
}
