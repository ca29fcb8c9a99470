#include "support/AllocationCounter.h"
#include "support/DeclaredParameters.h"
#include "support/PassThrough.h"
#include "support/Programs.h"
#include "support/StateBlobs.h"
#include "support/UpdateCheckOfProcessor.h"

#include "vintrel/PluginProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace testing_support;

namespace
{
constexpr auto freshSettingsXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS dbEnable=\"1\" "
                                  "dbMain=\"0.0\" dbWarmth=\"0.0\" dbOutput=\"0.9950000047683716\" dbMonitor=\"0\" "
                                  "isDecibel=\"0\"/>";

// Equal up to the last bit or two: the 0.001 grid puts a reloaded 0.995 one ulp off the default.
struct ParameterValues
{
    float enable, main, warmth, output, monitor;
    bool operator== (const ParameterValues& other) const
    {
        const float mine[] = { enable, main, warmth, output, monitor };
        const float theirs[] = { other.enable, other.main, other.warmth, other.output, other.monitor };
        for (int i = 0; i < 5; ++i)
            if (std::abs (mine[i] - theirs[i]) > 1e-6f)
                return false;
        return true;
    }
};

ParameterValues valuesOf (const VintrelAudioProcessor& processor)
{
    return { processor.enableParameter->get() ? 1.0f : 0.0f, processor.mainParameter->get(), processor.warmthParameter->get(),
             processor.outputParameter->get(), processor.monitorParameter->get() ? 1.0f : 0.0f };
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

TEST (VintrelProcessor, IsNamedVintrel)
{
    EXPECT_EQ (VintrelAudioProcessor().getName(), "Vintrel");
}

TEST (VintrelProcessor, FreshStateIsTheDocumentedBlobByteForByte)
{
    VintrelAudioProcessor processor;
    expectBinaryXml (stateOf (processor), freshSettingsXml);
}

TEST (VintrelProcessor, StateRoundTripsThroughANewInstance)
{
    VintrelAudioProcessor original;
    original.enableParameter->setValueNotifyingHost (0.0f);
    original.mainParameter->setValueNotifyingHost (0.731f);
    original.warmthParameter->setValueNotifyingHost (0.25f);
    original.outputParameter->setValueNotifyingHost (0.5f);
    original.monitorParameter->setValueNotifyingHost (1.0f);
    original.isDecibel = true;

    juce::MemoryBlock state;
    original.getStateInformation (state);

    VintrelAudioProcessor restored;
    loadState (restored, state);
    EXPECT_TRUE (valuesOf (restored) == valuesOf (original));
    EXPECT_TRUE (restored.isDecibel.load());
}

TEST (VintrelProcessor, LoadingFindsTheRootTagInAnyCaseButAttributesOnlyByExactName)
{
    VintrelAudioProcessor processor;
    loadState (processor, binaryXml (R"(<mypluginsettings dbEnable="0" dbMain="0.5" DBWARMTH="0.7" dboutput="0.1" dbMonitor="1" isDecibel="1"/>)"));

    EXPECT_FALSE (processor.enableParameter->get());
    EXPECT_FLOAT_EQ (processor.mainParameter->get(), 0.5f);
    EXPECT_EQ (processor.warmthParameter->get(), 0.0f);
    EXPECT_FLOAT_EQ (processor.outputParameter->get(), 0.995f);
    EXPECT_TRUE (processor.monitorParameter->get());
    EXPECT_TRUE (processor.isDecibel.load());
}

TEST (VintrelProcessor, LoadingWithoutAttributesKeepsTheValuesButNotifiesAllFive)
{
    VintrelAudioProcessor processor;
    processor.mainParameter->setValueNotifyingHost (0.3f);
    processor.monitorParameter->setValueNotifyingHost (1.0f);
    processor.isDecibel = true;
    const auto before = valuesOf (processor);

    ScopedChangeCounter counter (processor);
    loadState (processor, binaryXml ("<MYPLUGINSETTINGS/>"));

    EXPECT_TRUE (valuesOf (processor) == before);
    EXPECT_FALSE (processor.isDecibel.load());
    EXPECT_EQ (counter.changed, juce::Array<int> ({ 0, 1, 2, 3, 4 }));
}

TEST (VintrelProcessor, ReadsIsDecibelLikeJuceReadsBooleans)
{
    struct Case { const char* text; bool expected; };
    const Case cases[] = { { " yes", true }, { "True", true }, { "1", true }, { "y", true },
                           { "0", false }, { "no", false }, { "false", false }, { "", false } };
    for (const auto& c : cases)
    {
        VintrelAudioProcessor processor;
        processor.isDecibel = ! c.expected;
        loadState (processor, binaryXml (juce::String ("<MYPLUGINSETTINGS isDecibel=\"") + c.text + "\"/>"));
        EXPECT_EQ (processor.isDecibel.load(), c.expected) << '"' << c.text << '"';
    }
}

TEST (VintrelProcessor, IgnoresStateThatIsNotOurs)
{
    const auto valid = juce::String (R"(<MYPLUGINSETTINGS dbEnable="0" dbMain="0.9" isDecibel="1"/>)");
    auto wrongMagic = binaryXml (valid);
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    struct Case { const char* what; juce::MemoryBlock blob; };
    const Case cases[] = {
        { "empty", {} },
        { "header only", juce::MemoryBlock ("VC2!\x05\0\0\0", 8) },
        { "wrong magic", wrongMagic },
        { "zero length", binaryXml (valid, 0) },
        { "negative length", binaryXml (valid, -5) },
        { "not XML", binaryXml ("this is not xml") },
        { "another root", binaryXml (R"(<OTHERSETTINGS dbEnable="0" dbMain="0.9" isDecibel="1"/>)") },
        { "plain text", juce::MemoryBlock ("dbMain=0.9", 10) },
    };

    for (const auto& c : cases)
    {
        VintrelAudioProcessor processor;
        processor.isDecibel = true;
        const auto before = valuesOf (processor);
        ScopedChangeCounter counter (processor);
        loadState (processor, c.blob);

        EXPECT_TRUE (valuesOf (processor) == before) << c.what;
        EXPECT_TRUE (processor.isDecibel.load()) << c.what;
        EXPECT_TRUE (counter.changed.isEmpty()) << c.what;
    }
}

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

TEST (VintrelProcessor, ALengthFieldBeyondTheDataIsLimitedToWhatIsThere)
{
    VintrelAudioProcessor processor;
    const juce::String text (R"(<MYPLUGINSETTINGS dbMain="0.25"/>)");
    auto blob = binaryXml (text, 100000);
    blob.setSize (blob.getSize() - 1); // no terminating zero either
    loadState (processor, blob);
    EXPECT_FLOAT_EQ (processor.mainParameter->get(), 0.25f);
}

TEST (VintrelProcessor, NonNumericAttributesReadAsJuceParsesThem)
{
    VintrelAudioProcessor processor;
    processor.mainParameter->setValueNotifyingHost (0.5f);
    loadState (processor, binaryXml (R"(<MYPLUGINSETTINGS dbMain="loud" dbWarmth="0.3dB" dbOutput="7"/>)"));
    EXPECT_EQ (processor.mainParameter->get(), 0.0f);
    EXPECT_FLOAT_EQ (processor.warmthParameter->get(), 0.3f);
    EXPECT_EQ (processor.outputParameter->get(), 1.0f);
}

// "nan", "inf" and numbers too large for a double read as not-a-number or infinite: such an
// attribute counts as missing, so the parameter keeps its value and the engine stays clean.
TEST (VintrelProcessor, LoadingTreatsANonFiniteNumberAsMissing)
{
    for (const auto* text : { "nan", "NaN", "inf", "-inf", "1e999" })
        for (const auto* id : { "dbEnable", "dbMain", "dbWarmth", "dbOutput", "dbMonitor" })
        {
            const auto attribute = juce::String (id) + "=\"" + text + "\"";
            VintrelAudioProcessor processor;
            prepareProcessor (processor, 2, 44100, 256);
            processor.mainParameter->setValueNotifyingHost (0.4f);
            processor.warmthParameter->setValueNotifyingHost (0.3f);
            const auto before = valuesOf (processor);

            ScopedChangeCounter counter (processor);
            loadState (processor, binaryXml ("<MYPLUGINSETTINGS " + attribute + "/>"));

            EXPECT_TRUE (valuesOf (processor) == before) << attribute;
            EXPECT_EQ (counter.changed, juce::Array<int> ({ 0, 1, 2, 3, 4 })) << attribute;
            for (const auto value : counter.values)
                EXPECT_TRUE (std::isfinite (value)) << attribute;

            auto buffer = testSignal<double> (2, 256);
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);
            EXPECT_TRUE (std::isfinite (processor.meterLevel.load()) && processor.meterLevel.load() > 0) << attribute;
            EXPECT_TRUE (std::isfinite (buffer.getSample (0, 255)) && buffer.getSample (0, 255) != 0.0) << attribute;
        }
}

// The host hears of every loaded value within 0 ... 1, and of a switch exactly as 0 or 1.
TEST (VintrelProcessor, LoadingTellsTheHostOnlyValuesWithinRange)
{
    struct Case { const char* attribute; int index; float notified; };
    const Case cases[] = {
        { "dbEnable=\"5\"", 0, 1.0f },    { "dbEnable=\"0.7\"", 0, 1.0f }, { "dbEnable=\"0.3\"", 0, 0.0f },
        { "dbEnable=\"-2\"", 0, 0.0f },   { "dbMonitor=\"2\"", 4, 1.0f },  { "dbMonitor=\"0.5\"", 4, 1.0f },
        { "dbMain=\"1.5\"", 1, 1.0f },    { "dbWarmth=\"-3\"", 2, 0.0f },  { "dbOutput=\"7\"", 3, 1.0f },
        { "dbMain=\"0.25\"", 1, 0.25f },  { "dbOutput=\"0.9950000047683716\"", 3, 0.995f },
    };

    for (const auto& c : cases)
    {
        VintrelAudioProcessor processor;
        ScopedChangeCounter counter (processor);
        loadState (processor, binaryXml (juce::String ("<MYPLUGINSETTINGS ") + c.attribute + "/>"));

        const auto position = counter.changed.indexOf (c.index);
        ASSERT_GE (position, 0) << c.attribute;
        EXPECT_EQ (counter.values[position], c.notified) << c.attribute;
        EXPECT_FLOAT_EQ (processor.getParameters()[c.index]->getValue(), c.notified) << c.attribute;
    }
}

TEST (VintrelProcessor, AnswersOneProgramNamedDefault)
{
    VintrelAudioProcessor processor;
    expectOneDefaultProgram (processor);
}

TEST (VintrelProcessor, EnableOffAndHostBypassLeaveTheAudioUntouched)
{
    for (const bool viaBypass : { false, true })
    {
        VintrelAudioProcessor processor;
        prepareAndDrive (processor, 44100);
        const auto meter = processor.meterLevel.load();
        ASSERT_GT (meter, 0.0);

        if (! viaBypass)
            processor.enableParameter->setValueNotifyingHost (0.0f);

        EXPECT_TRUE (passesUntouched (processor, testSignal<float> (2, 256, 256), testSignal<double> (2, 256, 256), viaBypass));
        EXPECT_EQ (processor.meterLevel.load(), meter);
    }
}

TEST (VintrelProcessor, MonoFeedsTheEngineTheSameSampleTwiceAndWritesTheChannelOnce)
{
    VintrelAudioProcessor processor;
    prepareProcessor (processor, 1, 48000, 512);
    processor.mainParameter->setValueNotifyingHost (0.8f);
    processor.warmthParameter->setValueNotifyingHost (0.4f);

    auto buffer = testSignal<double> (1, 512);
    const auto input = buffer;
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    vintrel::CDSP engine;
    for (int i = 0; i < 512; ++i)
    {
        const auto x = input.getSample (0, i);
        double left = 0, right = 99.0;
        engine.DoProcess (x, x, &left, &right, 48000, static_cast<double> (0.8f), static_cast<double> (0.4f),
                          static_cast<double> (0.995f), 0.0, true);
        ASSERT_EQ (buffer.getSample (0, i), left) << i;
        ASSERT_EQ (right, 99.0);
    }
    EXPECT_EQ (processor.meterLevel.load(), engine.meterLevel);
}

TEST (VintrelProcessor, SinglePrecisionPathEqualsTheDoublePathRoundedToFloat)
{
    VintrelAudioProcessor viaFloat, viaDouble;
    for (auto* processor : { &viaFloat, &viaDouble })
    {
        prepareProcessor (*processor, 2, 44100, 300);
        processor->mainParameter->setValueNotifyingHost (0.6f);
        processor->warmthParameter->setValueNotifyingHost (0.9f);
    }

    juce::MidiBuffer midi;
    for (int block = 0; block < 20; ++block)
    {
        auto floats = testSignal<float> (2, 300, block * 300);
        juce::AudioBuffer<double> doubles;
        doubles.makeCopyOf (floats);

        viaFloat.processBlock (floats, midi);
        viaDouble.processBlock (doubles, midi);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 300; ++i)
                ASSERT_EQ (floats.getSample (channel, i), static_cast<float> (doubles.getSample (channel, i)));
    }

    juce::AudioBuffer<float> cleared (2, 64);
    cleared.clear();
    viaFloat.processBlock (cleared, midi);
    EXPECT_FALSE (cleared.hasBeenCleared()) << "processing writes the engine's tiny offsets";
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

// Blocks that hold no audio may touch neither the audio, nor the engine, nor the meter.
TEST (VintrelProcessor, BlocksWithoutAudioChangeNothing)
{
    VintrelAudioProcessor processor;
    prepareAndDrive (processor, 48000);

    for (const auto& block : blocksWithoutAudio())
    {
        const auto meter = processor.meterLevel.load();
        const auto windowIndex = processor.dsp.windowIndex;
        const auto envelope = processor.dsp.bands[0].envelope;

        EXPECT_TRUE (passesUntouched (processor, testSignal<float> (block.numChannels, block.numSamples),
                                      testSignal<double> (block.numChannels, block.numSamples), false))
            << block.what;
        EXPECT_EQ (processor.meterLevel.load(), meter) << block.what;
        EXPECT_EQ (processor.dsp.windowIndex, windowIndex) << block.what;
        EXPECT_EQ (processor.dsp.bands[0].envelope, envelope) << block.what;
    }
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
