/*
 * Drives whole processors through prepare, parameter changes, blocks and saved states, then
 * compares the sound, the engine's fields and the host notifications with expected values. The
 * helpers at the top make tones, settings texts and copies of engine state. The traits
 * specialization hands some of them to the typed suite shared with another processor, and the
 * tests after it cover what is particular to Halcory. Most tests prepare the processor first, set
 * controls through the host's parameter list, and create a change counter last, so that their own
 * setup is not counted. Engine fields are read and written directly between blocks, on the same
 * thread.
 */
#include "shared/PluginProcessorBehaviour.h"
#include "support/AllocationCounter.h"
#include "support/DeclaredParameters.h"
#include "support/PassThrough.h"
#include "support/Programs.h"
#include "support/StateBlobs.h"
#include "support/UpdateCheckOfProcessor.h"

#include "halcory/PluginProcessor.h"
#include "halcory/ControlMapping.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

using halcory::HalcoryAudioProcessor;

using namespace testing_support;

namespace
{
// Positions in the host's parameter list. The same numbers index the array from valuesOf, so the
// order here, in getParameters() and in controlParameters.all() must agree; a mismatch would make
// a test move one control and look at another.
enum ParameterIndex { enableIndex, mainIndex, ampIndex, ratioIndex, sensIndex, muteIndex };

// Wraps the given attributes in the settings element and packs it the way a host would hand it
// back. An attribute left out is simply absent from the element, which lets a test load some of
// the controls.
juce::MemoryBlock settingsBlob (const juce::String& attributes)
{
    return binaryXml ("<MYPLUGINSETTINGS " + attributes + "/>");
}

// The values as the engine and the saved state see them.
std::array<float, std::size (halcory::controls::all)> valuesOf (const HalcoryAudioProcessor& processor)
{
    // The size comes from the control table, so a control added there lengthens the array, and the
    // comparison of two instances takes it in without a change here.
    std::array<float, std::size (halcory::controls::all)> values {};
    for (size_t index = 0; index < values.size(); ++index)
        values[index] = processor.controlParameters.all()[index]->getValue();
    return values;
}

// Goes the host's way, with notification, so a change counter that already exists records the
// call. Tests that count what a load or a block changes therefore call this before they create the
// counter.
void set (HalcoryAudioProcessor& processor, int index, float value)
{
    processor.getParameters()[index]->setValueNotifyingHost (value);
}

// A tone, or speech-like bursts of it: 300 ms on, 200 ms off, when bursts is set.
template <typename Sample>
juce::AudioBuffer<Sample> tone (int numChannels, int numSamples, double frequency, double amplitude, int offset = 0,
                                double sampleRate = 44100, bool bursts = false)
{
    // The offset is the number of samples already played, so consecutive blocks join without a
    // jump in phase: block 3 of 512 samples starts at index 1536. With the offset left at 0 each
    // buffer starts the tone afresh.
    juce::AudioBuffer<Sample> buffer (numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
        {
            const auto index = i + offset;
            // At 44.1 kHz each period is 22050 samples long, the tone being on for about the first
            // 13230 of them. The gaps are 60 dB down rather than digitally silent, so the detector
            // still has a signal to follow.
            const bool on = ! bursts || std::fmod (index / sampleRate, 0.5) < 0.3;
            const auto level = on ? amplitude : amplitude * 0.001;
            // The channel number is added as a phase in radians, so the right channel differs from
            // the left and a mix-up of channels changes the result.
            buffer.setSample (channel, i, static_cast<Sample> (level * std::sin (2 * M_PI * frequency * index / sampleRate
                                                                                 + channel)));
        }
    return buffer;
}

// Runs a signal through in blocks; returns the last block.
juce::AudioBuffer<double> run (HalcoryAudioProcessor& processor, int numChannels, double frequency, double amplitude,
                               double seconds, int blockSize = 512, double sampleRate = 44100)
{
    juce::MidiBuffer midi;
    juce::AudioBuffer<double> block;
    // Rounds down to whole blocks: half a second in blocks of 256 is 22050 / 256 = 86.1, so 86
    // blocks are run. A time shorter than one block would run none and return an empty buffer.
    const auto blocks = static_cast<int> (seconds * sampleRate / blockSize);
    for (int index = 0; index < blocks; ++index)
    {
        // The phase carries on from block to block within one call, but a second call starts again
        // at index 0. The processor works in place, so after processBlock the buffer holds the
        // output.
        block = tone<double> (numChannels, blockSize, frequency, amplitude, index * blockSize, sampleRate);
        processor.processBlock (block, midi);
    }
    return block;
}

// Prepared for stereo at 44.1 kHz and run on a loud voice-band tone, so that the PreAmp lamp and
// the LED row are lit and the levelling has moved.
void lightBothLamps (HalcoryAudioProcessor& processor)
{
    // The assertions below leave this helper, not the test that called it; a caller goes on after
    // a failure here unless it looks for one.
    prepareProcessor (processor, 2, 44100, 256);
    // At Amp 0 a peak of 0.2 leaves the PreAmp lamp dark, as the lamp test further down shows, so
    // a tone of 0.1 needs the raised Amp to light it.
    set (processor, ampIndex, 0.5f);
    run (processor, 2, 750, 0.1, 0.5, 256);
    ASSERT_TRUE (processor.dsp.preAmpPeak.load());
    ASSERT_TRUE (processor.dsp.signalDetected.load());
}

// Stricter than ==: 0.0 and -0.0 count as different, while a NaN equals another with the same
// bits. Comparing a muted output with 0.0 therefore also demands a positive zero.
bool sameBits (double a, double b)
{
    return std::memcmp (&a, &b, sizeof (double)) == 0;
}

// A copy of the levelling state that outlives further processing, for comparing two engines or one
// engine at two moments. Take it between blocks, since the plain doubles are read without any
// synchronization.
struct EngineSnapshot
{
    double envelope, autoGain, voiceMix, smoothedPeak;
    int historyIndex;
    bool preAmpPeak, signalDetected;

    explicit EngineSnapshot (const HalcoryAudioProcessor& p)
        : envelope (p.dsp.envelope), autoGain (p.dsp.autoGain), voiceMix (p.dsp.voiceMix), smoothedPeak (p.dsp.smoothedPeak),
          historyIndex (p.dsp.historyIndex), preAmpPeak (p.dsp.preAmpPeak.load()), signalDetected (p.dsp.signalDetected.load())
    {
    }

    // Compares the doubles exactly, so two engines match if they went through the same arithmetic,
    // not merely if they came close. A NaN in any of the doubles makes a snapshot unequal even to
    // itself.
    bool operator== (const EngineSnapshot& o) const
    {
        return envelope == o.envelope && autoGain == o.autoGain && voiceMix == o.voiceMix
            && smoothedPeak == o.smoothedPeak && historyIndex == o.historyIndex && preAmpPeak == o.preAmpPeak
            && signalDetected == o.signalDetected;
    }
};
} // namespace

// Halcory's side of what both processors do alike.
template <>
struct PluginProcessorTraits<HalcoryAudioProcessor>
{
    static constexpr const char* name = "Halcory";
    // The long decimals are the float defaults widened to double: 0.7f reads 0.699999988079071. A
    // float control at zero is written "0.0", a switch "0", and the texts here keep that
    // difference.
    static constexpr const char* freshSettingsXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS dbEnable=\"1\" "
        "dbMain=\"0.699999988079071\" dbAmp=\"0.0\" dbRatio=\"0.800000011920929\" "
        "dbSens=\"0.6000000238418579\" dbMute=\"0\"/>";
    // Holds the values that moveEveryControl sets, widened to double, so 0.731f appears as
    // 0.7310000061988831. The two have to be changed together.
    static constexpr const char* changedSettingsXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS dbEnable=\"0\" dbMain=\"0.7310000061988831\" "
        "dbAmp=\"0.25\" dbRatio=\"0.3330000042915344\" dbSens=\"0.5190000534057617\" dbMute=\"1\"/>";

    static void moveEveryControl (HalcoryAudioProcessor& processor)
    {
        // In the order of ParameterIndex. Each value differs from its default, so a control that
        // was skipped would show, and each is a multiple of 0.001, so snapping to the parameter's
        // step does not move it.
        const float moved[] = { 0.0f, 0.731f, 0.25f, 0.333f, 0.519f, 1.0f };
        for (int index = 0; index < 6; ++index)
            set (processor, index, moved[index]);
    }

    static void play (HalcoryAudioProcessor& processor) { lightBothLamps (processor); }

    using Snapshot = EngineSnapshot;
    static Snapshot snapshotOf (const HalcoryAudioProcessor& processor) { return EngineSnapshot (processor); }

    // Speech-like bursts of a voice-band tone, which the levelling follows.
    template <typename Sample>
    static juce::AudioBuffer<Sample> signal (int numChannels, int numSamples, int offset = 0)
    {
        // The rate is fixed at 44.1 kHz, the one prepareForSignal sets; with another rate there,
        // the tone and the bursts would no longer have the stated frequency and lengths for the
        // engine. The offset lets a longer signal be made in pieces.
        return tone<Sample> (numChannels, numSamples, 700, 0.05, offset, 44100, true);
    }

    static void prepareForSignal (HalcoryAudioProcessor& processor)
    {
        prepareProcessor (processor, 2, 44100, 300);
        set (processor, ampIndex, 0.3f);
    }
};

// Has to stay below the traits specialization: C++ requires an explicit specialization to be
// declared before the first use that would instantiate the template.
INSTANTIATE_TYPED_TEST_SUITE_P (Halcory, PluginProcessorBehaviour, HalcoryAudioProcessor);

TEST (HalcoryProcessor, DeclaresItsParametersAsTheHostSeesThem)
{
    HalcoryAudioProcessor processor;
    // Each entry is the saved identifier, the name shown and the default, in host order. Hosts and
    // saved states refer to parameters by these, so a change here breaks existing sessions.
    expectParameters (processor, { { "dbEnable", "Enable", 1.0f }, { "dbMain", "Main", 0.7f }, { "dbAmp", "Amp", 0.0f },
                                   { "dbRatio", "Ratio", 0.8f }, { "dbSens", "Sens", 0.6f }, { "dbMute", "Mute", 0.0f } });

    const auto& parameters = processor.getParameters();
    // Compares addresses: the named members must be the very objects in the host's list, otherwise
    // the tests that read sensParameter would watch a different parameter from the one set by
    // index.
    EXPECT_EQ (processor.enableParameter, parameters[enableIndex]);
    EXPECT_EQ (processor.sensParameter, parameters[sensIndex]);
    EXPECT_EQ (processor.muteParameter, parameters[muteIndex]);

    // Steps of 0.001, value texts with two decimals.
    auto& ratio = *processor.ratioParameter;
    EXPECT_FLOAT_EQ (ratio.range.interval, 0.001f);
    EXPECT_EQ (ratio.getCurrentValueAsText(), "0.80");
    // 0.12345 is 123.45 steps of 0.001 and lands on step 123, so the stored value is 0.123; the
    // text then shortens it to 0.12 without changing what is stored.
    ratio.setValueNotifyingHost (0.12345f);
    EXPECT_FLOAT_EQ (ratio.get(), 0.123f);
    EXPECT_EQ (ratio.getCurrentValueAsText(), "0.12");
}

TEST (HalcoryProcessor, StateRoundTripsThroughANewInstance)
{
    HalcoryAudioProcessor original;
    set (original, enableIndex, 0.0f);
    set (original, mainIndex, 0.731f);
    set (original, ampIndex, 0.25f);
    set (original, ratioIndex, 0.333f);
    set (original, sensIndex, 0.519f);
    set (original, muteIndex, 1.0f);

    HalcoryAudioProcessor restored;
    loadState (restored, stateOf (original));
    EXPECT_EQ (valuesOf (restored), valuesOf (original));
    // The saved bytes are compared as well as the values, so a state that is loaded and saved
    // again must come out identical, including how the numbers are written.
    EXPECT_EQ (stateOf (restored), stateOf (original));
}

TEST (HalcoryProcessor, LoadsNumbersAsTheSettingsRulesSay)
{
    struct Case { const char* attributes; int index; float before, after; };
    // Apart from the two NaN rows, before and after differ, so an attribute that was ignored
    // cannot pass. In the NaN rows the old value must survive: Enable starts at 0 there because a
    // NaN taken for a number other than 0 would switch it on.
    const Case cases[] = {
        { "dbEnable=\"0.3\"", enableIndex, 0.0f, 1.0f },  // any number but 0 is on
        { "dbEnable=\"-1\"", enableIndex, 0.0f, 1.0f },
        { "dbEnable=\"0\"", enableIndex, 1.0f, 0.0f },
        { "dbEnable=\"off\"", enableIndex, 1.0f, 0.0f },  // no digits: 0
        { "dbMute=\"2\"", muteIndex, 0.0f, 1.0f },
        { "dbMain=\"1.7\"", mainIndex, 0.5f, 1.0f },      // clamped
        { "dbMain=\"-3\"", mainIndex, 0.5f, 0.0f },
        { "dbMain=\"0.12345\"", mainIndex, 0.5f, 0.123f }, // snapped to 0.001
        { "dbMain=\"0.3dB\"", mainIndex, 0.5f, 0.3f },
        { "dbMain=\"1e999\"", mainIndex, 0.5f, 1.0f },
        { "dbMain=\"nan\"", mainIndex, 0.5f, 0.5f },      // kept: NaN would silence the levelled voice
        { "dbMain=\"-inf\"", mainIndex, 0.5f, 0.0f },
        { "dbEnable=\"nan\"", enableIndex, 0.0f, 0.0f },  // kept, as NaN is everywhere (both plug-ins)
        { "dbMute=\"inf\"", muteIndex, 0.0f, 1.0f },
        { "dbAmp=\"0.25\"", ampIndex, 0.0f, 0.25f },
        { "dbRatio=\"0\"", ratioIndex, 0.8f, 0.0f },
        { "dbSens=\"0.519\"", sensIndex, 0.6f, 0.519f },
    };

    for (const auto& c : cases)
    {
        // A new instance for each row keeps the result of one text from becoming the starting
        // point of the next.
        HalcoryAudioProcessor processor;
        set (processor, c.index, c.before);
        loadState (processor, settingsBlob (c.attributes));
        EXPECT_FLOAT_EQ (valuesOf (processor)[static_cast<size_t> (c.index)], c.after) << c.attributes;
    }
}

TEST (HalcoryProcessor, LoadingTellsTheHostOnlyWhatChanged)
{
    struct Case { const char* what; bool ownState; juce::String attributes; juce::Array<int> notified; };
    // The rows are loaded over the defaults. "5" for Enable means on, which it already is, and
    // Sens at 0.6 is unchanged, so neither is notified. An absent attribute leaves its control
    // alone. In the last row each value differs from its default.
    const Case cases[] = {
        { "its own saved state", true, {}, {} },
        { "the same values as text", false, R"(dbEnable="5" dbMain="0.7" dbAmp="0" dbRatio="0.8" dbSens="0.6" dbMute="0")", {} },
        { "no attributes", false, "", {} },
        { "two changes", false, R"(dbMain="0.25" dbMute="1" dbSens="0.6")", { mainIndex, muteIndex } },
        { "all six", false, R"(dbEnable="0" dbMain="0" dbAmp="1" dbRatio="1" dbSens="0" dbMute="1")",
          { enableIndex, mainIndex, ampIndex, ratioIndex, sensIndex, muteIndex } },
    };

    for (const auto& c : cases)
    {
        HalcoryAudioProcessor processor;
        const auto blob = c.ownState ? stateOf (processor) : settingsBlob (c.attributes);
        ScopedChangeCounter counter (processor);
        loadState (processor, blob);
        // The arrays are compared element by element, so the notifications must also come in
        // parameter order and without repeats.
        EXPECT_EQ (counter.changed, c.notified) << c.what;
    }
}

// Texts on which JUCE's XML parser once looped for ever: the call returns (ctest stops these cases
// after a minute) and nothing changes.
TEST (StatesThatHungTheParser, LeaveHalcoryAsItWas)
{
    const juce::File corpus { FUZZ_CORPUS_PATH };
    for (const auto& [name, blob] : parserLoopStates (corpus.getChildFile ("halcory_state_fuzzer")))
    {
        HalcoryAudioProcessor processor;
        // Moves two controls off their defaults first; otherwise a load that reset the processor
        // to its defaults would look the same as one that changed nothing.
        set (processor, muteIndex, 1.0f);
        set (processor, mainIndex, 0.25f);
        const auto before = stateOf (processor);
        ScopedChangeCounter counter (processor);
        loadState (processor, blob);

        EXPECT_EQ (stateOf (processor), before) << name;
        EXPECT_TRUE (counter.changed.isEmpty()) << name;
    }
}

// Voice at -20 dBFS in the detector's band: every block lights the latch, the cross-fade reaches
// the levelled signal, and the output is the input times the gain cap and the output gain.
TEST (HalcoryProcessor, LevelsASteadyVoiceBandTone)
{
    HalcoryAudioProcessor processor;
    prepareProcessor (processor, 2, 44100, 512);
    juce::MidiBuffer midi;

    for (int block = 0; block < 200; ++block)
    {
        auto buffer = tone<double> (2, 512, 750, 0.1, block * 512);
        // processBlock overwrites its buffer, so the input is copied before the call to have
        // something to compare with.
        const auto input = buffer;
        processor.processBlock (buffer, midi);
        ASSERT_TRUE (processor.dsp.signalDetected.load()) << block;
        ASSERT_FALSE (processor.dsp.preAmpPeak.load());

        if (block == 199)
        {
            EXPECT_NEAR (processor.dsp.voiceMix, 1.0, 1e-12);
            // The cap is 6 * 0.8 + 2 = 6.8. With a peak of 0.1 the levelled signal reaches about
            // 0.68, below full scale, so no peak limit lowers the gain and the plain product can
            // be expected. The floats are widened as the parameters' own values are, which keeps
            // their rounding error in the expectation.
            const auto expectedGain = halcory::ControlMapping::outputGain (static_cast<double> (0.7f))
                                    * (6 * static_cast<double> (0.8f) + 2);
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < 512; ++i)
                    ASSERT_NEAR (buffer.getSample (channel, i), input.getSample (channel, i) * expectedGain, 1e-9);
        }
    }
}

// At -70 dBFS the detector hears only noise: the pre-amplified input passes, whatever OUTPUT and
// RATIO say, exactly while the cross-fade has never left 0 and closely once it has decayed.
TEST (HalcoryProcessor, PassesAQuietTonePreAmplified)
{
    struct Case { float main, ratio, amp; bool voiceFirst; };
    // Main and Ratio take both extremes, so if either leaked into the unlevelled path the output
    // would miss the expected product. The last two rows play voice first, to bring the cross-fade
    // and the gain away from rest.
    const Case cases[] = { { 0.7f, 0.8f, 0.0f, false }, { 1.0f, 1.0f, 0.25f, false }, { 0.0f, 0.0f, 0.5f, false },
                           { 1.0f, 1.0f, 0.25f, true }, { 0.0f, 0.3f, 0.0f, true } };

    for (const auto& c : cases)
    {
        HalcoryAudioProcessor processor;
        prepareProcessor (processor, 2, 44100, 512);
        set (processor, mainIndex, c.main);
        set (processor, ratioIndex, c.ratio);
        set (processor, ampIndex, c.amp);
        const auto preGain = halcory::ControlMapping::preGain (static_cast<double> (c.amp));
        if (c.voiceFirst)
            run (processor, 2, 750, 0.05, 1.0);

        const auto amplitude = std::pow (10.0, -70.0 / 20);
        juce::MidiBuffer midi;
        for (int block = 0; block < 200; ++block)
        {
            auto buffer = tone<double> (2, 512, 750, amplitude, block * 512);
            const auto input = buffer;
            processor.processBlock (buffer, midi);
            // After voice the envelope needs a few milliseconds to fall below the threshold.
            ASSERT_TRUE (! processor.dsp.signalDetected.load() || (c.voiceFirst && block < 3)) << block;

            // Without voice beforehand each block has to match. After voice the cross-fade
            // approaches 0 gradually, so the output is compared in the last block, about 2.3
            // seconds later, and there within a millionth of the expected sample.
            if (! c.voiceFirst || block == 199)
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < 512; ++i)
                    {
                        const auto expected = input.getSample (channel, i) * preGain;
                        if (c.voiceFirst)
                            ASSERT_NEAR (buffer.getSample (channel, i), expected, std::abs (expected) * 1e-6);
                        else
                            ASSERT_TRUE (sameBits (buffer.getSample (channel, i), expected));
                    }
        }
    }
}

// Out-of-band content needs far more level than voice to open the levelling.
TEST (HalcoryProcessor, OnlyVoiceBandContentLightsTheLatchAtSpeechLevels)
{
    struct Case { double frequency, amplitudeDb; bool lit; };
    // At 750 Hz the level that opens the detector lies between -50 and -36 dBFS. At 100 and 5000
    // Hz even -3 dBFS, 33 dB above the quieter voice row that lights it, is not enough.
    const Case cases[] = { { 750, -20, true }, { 750, -36, true }, { 100, -20, false }, { 5000, -20, false },
                           { 100, -3, false }, { 5000, -3, false }, { 750, -50, false } };

    for (const auto& c : cases)
    {
        HalcoryAudioProcessor processor;
        prepareProcessor (processor, 2, 44100, 512);
        run (processor, 2, c.frequency, std::pow (10.0, c.amplitudeDb / 20), 0.5);
        EXPECT_EQ (processor.dsp.signalDetected.load(), c.lit) << c.frequency << " Hz at " << c.amplitudeDb << " dBFS";
    }
}

TEST (HalcoryProcessor, PreAmpLampFollowsTheAmplifiedBlockPeak)
{
    struct Case { double peak; float amp; bool lit; };
    // The rows come in pairs that close in on the lamp's threshold from both sides: at Amp 0 it
    // lies between peaks of 0.2 and 0.26, at full Amp between 0.015 and 0.016.
    const Case cases[] = { { 0.2, 0.0f, false }, { 0.26, 0.0f, true }, { 0.2, 0.25f, true }, { 0.1, 0.25f, false },
                           { 0.015, 1.0f, false }, { 0.016, 1.0f, true } };

    for (const auto& c : cases)
    {
        HalcoryAudioProcessor processor;
        prepareProcessor (processor, 2, 44100, 256);
        set (processor, ampIndex, c.amp);
        // One sample in an otherwise silent block is enough to light the lamp, and it is negative,
        // so a peak taken without the absolute value would miss it.
        juce::AudioBuffer<double> buffer (2, 256);
        buffer.clear();
        buffer.setSample (1, 100, -c.peak); // the peak of every channel counts
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        EXPECT_EQ (processor.dsp.preAmpPeak.load(), c.lit) << c.peak << " with Amp " << c.amp;
    }
}

// A block peak of 0.5 caps the gain at 2 however high RATIO is.
TEST (HalcoryProcessor, BlockPeakKeepsTheLevelledVoiceAtFullScale)
{
    HalcoryAudioProcessor processor;
    prepareProcessor (processor, 2, 44100, 512);
    // Ratio at 1 would allow a gain of 6 * 1 + 2 = 8, four times what a peak of 0.5 leaves room
    // for, so the block peak is what decides the gain.
    set (processor, ratioIndex, 1.0f);
    set (processor, mainIndex, 0.8f); // 0 dB
    const auto last = run (processor, 2, 750, 0.5, 2.0);
    EXPECT_NEAR (processor.dsp.autoGain * processor.dsp.smoothedPeak, 1.0, 1e-3);
    EXPECT_LE (last.getMagnitude (0, 512), 1.000001); // Main 0.8f is a hair above 0 dB
    // The lower bound matters as much as the upper one: a limit that held the gain down too far
    // would pass the line above but leave the voice quieter than full scale.
    EXPECT_GT (last.getMagnitude (0, 512), 0.99);
}

TEST (HalcoryProcessor, AutoDetectWritesSensFromTheLastHalfSecond)
{
    struct Case { double envelope; float sensBefore, sensAfter; bool notified; };
    // The figures fit a threshold of three times the envelope, with -60 dB as Sens 0 and -30 dB as
    // Sens 1. For 0.002 that is 0.006 or about -44.4 dB, and (60 - 44.44) / 30 = 0.5187 snaps to
    // 0.519. Results outside the range end at 0 or 1.
    const Case cases[] = {
        { 0.002, 0.6f, 0.519f, true },   // -44.4 dB
        { 0.0, 0.6f, 0.0f, true },       // digital silence: -60 dB
        { 0.010541, 0.6f, 1.0f, true },  // -30 dB
        { 0.05, 0.6f, 1.0f, true },
        { 0.0, 0.0f, 0.0f, false },      // already there: the host hears nothing
    };

    for (const auto& c : cases)
    {
        HalcoryAudioProcessor processor;
        prepareProcessor (processor, 2, 44100, 64);
        set (processor, sensIndex, c.sensBefore);
        juce::AudioBuffer<double> silence (2, 64);
        silence.clear();
        juce::MidiBuffer midi;
        processor.processBlock (silence, midi);

        // Filling the whole history with one value makes the measurement independent of where
        // historyIndex stands. It comes after the first block, whose own entries would otherwise
        // be mixed in.
        std::fill (processor.dsp.history.begin(), processor.dsp.history.end(), c.envelope);
        processor.dsp.envelope = c.envelope;
        processor.dsp.autoDetectRequested = true;

        ScopedChangeCounter counter (processor);
        silence.clear();
        processor.processBlock (silence, midi);

        EXPECT_FLOAT_EQ (processor.sensParameter->get(), c.sensAfter) << c.envelope;
        // Both flags must be down after the block: the request has been taken, and the finished
        // measurement has been applied. One left standing would write Sens again in a later block.
        EXPECT_FALSE (processor.dsp.autoDetectRequested.load());
        EXPECT_FALSE (processor.dsp.autoDetectDone);
        if (c.notified)
        {
            EXPECT_EQ (counter.changed, juce::Array<int> ({ sensIndex })) << c.envelope;
            EXPECT_FLOAT_EQ (counter.values[0], c.sensAfter);
        }
        else
        {
            EXPECT_TRUE (counter.changed.isEmpty()) << c.envelope;
        }
    }
}

TEST (HalcoryProcessor, AutoDetectRequestWaitsWhileDisabled)
{
    HalcoryAudioProcessor processor;
    prepareProcessor (processor, 2, 44100, 512);
    run (processor, 2, 750, 0.001, 1.0); // -60 dBFS of steady tone

    // Switched off before the request is made, so no enabled block can serve it early. The request
    // has to outlast the disabled blocks, with Sens still at its default.
    set (processor, enableIndex, 0.0f);
    processor.dsp.autoDetectRequested = true;
    run (processor, 2, 750, 0.001, 0.1);
    EXPECT_TRUE (processor.dsp.autoDetectRequested.load());
    EXPECT_FLOAT_EQ (processor.sensParameter->get(), 0.6f);

    set (processor, enableIndex, 1.0f);
    // Created after Enable is switched back on, so that Sens is the one change expected from the
    // block that follows.
    ScopedChangeCounter counter (processor);
    juce::AudioBuffer<double> block = tone<double> (2, 512, 750, 0.001);
    juce::MidiBuffer midi;
    processor.processBlock (block, midi);
    EXPECT_FALSE (processor.dsp.autoDetectRequested.load());
    EXPECT_EQ (counter.changed, juce::Array<int> ({ sensIndex }));
    // Bounds instead of a number, because the exact result depends on how much of the tone the
    // detector's filters let through.
    EXPECT_LT (processor.sensParameter->get(), 0.6f);
    EXPECT_GT (processor.sensParameter->get(), 0.0f);
}

// A request that comes while an earlier measurement still waits for the block's end is measured
// at the next sample, and the block's end applies that latest measurement.
TEST (HalcoryProcessor, AutoDetectAppliesTheLatestOfTwoMeasurements)
{
    HalcoryAudioProcessor processor;
    prepareProcessor (processor, 2, 44100, 64);
    juce::AudioBuffer<double> silence (2, 64);
    silence.clear();
    juce::MidiBuffer midi;
    processor.processBlock (silence, midi);

    // The first measurement, of loud noise (it would set Sens to 1), has not been applied yet.
    processor.dsp.detectedThreshold = 0.05;
    // Puts the engine in the state of a measurement that is finished but not yet written to Sens;
    // the flag says that detectedThreshold is waiting. The request below must then replace 0.05
    // before the block ends.
    processor.dsp.autoDetectDone = true;
    std::fill (processor.dsp.history.begin(), processor.dsp.history.end(), 0.002);
    processor.dsp.envelope = 0.002;
    processor.dsp.autoDetectRequested = true;

    ScopedChangeCounter counter (processor);
    silence.clear();
    processor.processBlock (silence, midi);

    EXPECT_FLOAT_EQ (processor.sensParameter->get(), 0.519f);
    // A second entry would mean that the host had also been told of the outdated value of 1.
    EXPECT_EQ (counter.changed, juce::Array<int> ({ sensIndex })) << "one change, from the latest measurement";
    EXPECT_FALSE (processor.dsp.autoDetectDone);
}

TEST (HalcoryProcessor, MuteGivesSilenceAndResumesWithTheCurrentLevelling)
{
    HalcoryAudioProcessor muted, open;
    for (auto* processor : { &muted, &open })
        prepareProcessor (*processor, 2, 44100, 512);
    set (muted, muteIndex, 1.0f);

    juce::MidiBuffer midi;
    for (int block = 0; block < 100; ++block)
    {
        auto a = tone<double> (2, 512, 750, 0.1, block * 512, 44100, true);
        auto b = a;
        muted.processBlock (a, midi);
        open.processBlock (b, midi);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE (sameBits (a.getSample (channel, i), 0.0));
    }
    // Equal state after a hundred blocks shows that the muted engine went on following the audio.
    // The next line rules out the empty case in which neither engine's gain had risen.
    EXPECT_TRUE (EngineSnapshot (muted) == EngineSnapshot (open));
    EXPECT_GT (muted.dsp.autoGain, 1.0);

    set (muted, muteIndex, 0.0f);
    // Continues at the sample where the loop ended. Both engines must then agree bit for bit from
    // the first sample after Mute is released, so there is no fade-in and no catching up.
    auto a = tone<double> (2, 512, 750, 0.1, 100 * 512);
    auto b = a;
    muted.processBlock (a, midi);
    open.processBlock (b, midi);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE (sameBits (a.getSample (channel, i), b.getSample (channel, i)));
}

// In mono the engine hears the one channel through both chains' inputs; with the second chain's
// coefficients never designed it contributes nothing, so mono equals stereo with a silent right.
TEST (HalcoryProcessor, MonoRunsTheFirstChainAndWritesTheChannelOnce)
{
    HalcoryAudioProcessor mono, stereo;
    prepareProcessor (mono, 1, 44100, 512);
    prepareProcessor (stereo, 2, 44100, 512);

    juce::MidiBuffer midi;
    for (int block = 0; block < 100; ++block)
    {
        auto single = tone<double> (1, 512, 750, 0.1, block * 512, 44100, true);
        juce::AudioBuffer<double> pair (2, 512);
        pair.clear();
        // The pair carries the mono signal on the left and silence on the right, so anything the
        // mono path took from a second channel would show as a difference in the left output.
        pair.copyFrom (0, 0, single, 0, 0, 512);
        mono.processBlock (single, midi);
        stereo.processBlock (pair, midi);
        for (int i = 0; i < 512; ++i)
            ASSERT_TRUE (sameBits (single.getSample (0, i), pair.getSample (0, i))) << block << ":" << i;
    }

    for (const auto& section : mono.dsp.sections)
        EXPECT_EQ (section.b0[1], 0.0);

    // After stereo at 44.1 kHz, mono at 48 kHz keeps the second chain's 44.1 kHz design.
    const auto secondChain = stereo.dsp.sections[0].b0[1];
    // The same instance goes from stereo to mono at a new rate. The first chain's coefficient has
    // to change, which shows that the new rate was taken up, while the second chain's stays as it
    // was.
    prepareProcessor (stereo, 1, 48000, 512);
    run (stereo, 1, 750, 0.1, 0.1, 512, 48000);
    EXPECT_EQ (stereo.dsp.sections[0].b0[1], secondChain);
    EXPECT_NE (stereo.dsp.sections[0].b0[0], secondChain);
}

// An infinite sample would otherwise leave the slewed peak at NaN for good, and the gain no
// longer held back by the block peak.
TEST (HalcoryProcessor, ABadSampleDoesNotDisableThePeakLimit)
{
    HalcoryAudioProcessor processor;
    prepareProcessor (processor, 2, 44100, 512);
    set (processor, ratioIndex, 1.0f);
    set (processor, mainIndex, 0.8f);
    run (processor, 2, 750, 0.5, 0.5);

    auto broken = tone<double> (2, 512, 750, 0.5);
    broken.setSample (0, 10, std::numeric_limits<double>::infinity());
    juce::MidiBuffer midi;
    processor.processBlock (broken, midi);
    // Tested right after the bad block, then again by its effect: two seconds later the gain must
    // be back near 1 / 0.5 = 2, although Ratio would allow 8.
    EXPECT_TRUE (std::isfinite (processor.dsp.smoothedPeak));

    const auto last = run (processor, 2, 750, 0.5, 2.0);
    EXPECT_LE (last.getMagnitude (0, 512), 1.000001);
    EXPECT_NEAR (processor.dsp.autoGain, 2.0, 0.01);
}

// Once a block at a rate has been processed, neither path touches the heap again, also not for
// shorter blocks or when Auto Detect writes "dbSens" with host notification.
TEST (HalcoryProcessor, ProcessingDoesNotAllocateOnceRunning)
{
    SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED();
    // Just counts, so the listener adds no allocation of its own to the measured blocks.
    struct ParameterListener : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override { ++changes; }
        void parameterGestureChanged (int, bool) override {}
        int changes = 0;
    };

    HalcoryAudioProcessor processor;
    prepareProcessor (processor, 2, 48000, 512);
    ScopedChangeCounter processorListener (processor);
    // Room is made in advance because the recorder's arrays would otherwise grow inside the
    // counted scope and be blamed on the processor. The loop makes five requests, far fewer than
    // 100.
    processorListener.changed.ensureStorageAllocated (100);
    processorListener.values.ensureStorageAllocated (100);
    ParameterListener parameterListener;
    processor.sensParameter->addListener (&parameterListener);

    juce::MidiBuffer midi;
    auto floats = tone<float> (2, 512, 750, 0.1);
    auto doubles = tone<double> (2, 512, 750, 0.1);
    auto shortFloats = tone<float> (2, 100, 750, 0.1);
    // One block of each sample type goes through before counting starts, since the promise holds
    // from the first processed block onwards.
    processor.processBlock (floats, midi);
    processor.processBlock (doubles, midi);

    {
        ScopedAllocationCounter counter;
        // The buffers are reused, each pass taking the last output as its input, because making a
        // new tone here would itself allocate. The content does not matter for the count.
        for (int block = 0; block < 50; ++block)
        {
            if (block % 10 == 0)
                processor.dsp.autoDetectRequested = true;
            processor.processBlock (floats, midi);
            processor.processBlock (doubles, midi);
            processor.processBlock (shortFloats, midi);
        }
        EXPECT_EQ (counter.count(), 0);
    }
    // Proves that Auto Detect did write Sens with notification during the counted blocks; without
    // that, a count of zero would say nothing about this path.
    EXPECT_GT (parameterListener.changes, 0);
    // The listener is declared after the processor and so is destroyed before it; it must be taken
    // off first, or the parameter would keep a pointer to a dead object.
    processor.sensParameter->removeListener (&parameterListener);
}

TEST (HalcoryProcessor, PreparingAtANewRateMakesTheHistoryOffTheAudioThread)
{
    SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED();
    HalcoryAudioProcessor processor;
    prepareProcessor (processor, 2, 44100, 128);
    run (processor, 2, 750, 0.1, 0.1, 128);
    prepareProcessor (processor, 2, 96000, 128);

    auto doubles = tone<double> (2, 128, 750, 0.1);
    juce::MidiBuffer midi;
    {
        ScopedAllocationCounter counter;
        // The first block after the change of rate, with no warm-up, so a history resized during
        // processing would be counted.
        processor.processBlock (doubles, midi);
        EXPECT_EQ (counter.count(), 0);
    }
    // Half a second at 96 kHz is 48000 entries. One entry is written per sample starting from 0,
    // so a block of 128 leaves the index at 128.
    EXPECT_EQ (processor.dsp.history.size(), 48000u);
    EXPECT_EQ (processor.dsp.historyIndex, 128);
}

// A host that processes before telling any sample rate gets the pre-amplified input back and no
// crash: the history still has its one entry to write.
TEST (HalcoryProcessor, ABlockBeforeAnySampleRatePassesThePreAmplifiedInput)
{
    HalcoryAudioProcessor processor;
    set (processor, ampIndex, 0.5f);
    auto buffer = tone<double> (2, 256, 750, 0.1);
    const auto input = buffer;
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    const auto preGain = halcory::ControlMapping::preGain (0.5);
    // Exact equality, since with the cross-fade still at 0 the output should be the plain product
    // and nothing mixed in. prepareProcessor is left out on purpose: it would give the engine a
    // rate.
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (buffer.getSample (channel, i), input.getSample (channel, i) * preGain);
    EXPECT_EQ (processor.dsp.historyLength, 1);
}

TEST (HalcoryProcessor, AnswersOneProgramNamedDefault)
{
    HalcoryAudioProcessor processor;
    expectOneDefaultProgram (processor);
}

TEST (HalcoryProcessor, EachInstanceAsksItsUpdateScriptOnceAndKeepsItsOwnAnswer)
{
    // The request line contains the version that the plug-in reports, so this text has to follow
    // when that version changes.
    kaver::testing::expectEachInstanceAsksOnceForItself<HalcoryAudioProcessor> ("GET /halcory_update.php?v=1.2.1 HTTP/1.1");
}

TEST (HalcoryProcessor, DestroyingItDoesNotWaitForASilentUpdateServer)
{
    kaver::testing::expectDestroyingDoesNotWaitForASilentServer<HalcoryAudioProcessor>();
}
