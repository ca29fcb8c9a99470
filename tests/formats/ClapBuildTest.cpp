// The CLAP builds of both plug-ins, loaded through kaver-host's CLAP hosting, against their VST3
// builds loaded through JUCE's: the same parameters, the same audio to the bit, the same settings
// saved, and damaged settings absorbed alike.
#include "host/AudioFiles.h"
#include "host/ParameterAssignment.h"
#include "host/PluginLoader.h"
#include "host/Renderer.h"
#include "host/SavedState.h"
#include "support/SameAudio.h"
#include "support/StateBlobs.h"

#include <gtest/gtest.h>

namespace
{
// One plug-in in both formats with its test material. Each test loops over the table below, so a
// new row is covered by all of them.
struct Build
{
    const char* name;
    const char* clap;
    const char* vst3;
    const char* recording;
    const char* stateFuzzer; // whose seed corpus keeps saved and damaged settings
};

const Build builds[] = {
    {"Vintrel", VINTREL_CLAP_PATH, VINTREL_VST3_PATH, MIX_RECORDING_PATH, "vintrel_state_fuzzer"},
    {"Halcory", HALCORY_CLAP_PATH, HALCORY_VST3_PATH, SPEECH_RECORDING_PATH, "halcory_state_fuzzer"},
};

// Holds one folder of .bin files for each fuzzer named in the table.
const juce::File corpus{FUZZ_CORPUS_PATH};

// JUCE's VST3 client adds a Bypass of its own, id 'byps', to a processor that has none; CLAP hosts
// bypass without one.
bool isVst3ClientBypass (const juce::AudioProcessorParameter& parameter)
{
    // The identifier is compared as text, and juce::String writes an int in decimal: the four
    // letters 0x62 0x79 0x70 0x73 become "1652125811".
    return host::parameterIdentifier (parameter) == juce::String (0x62797073);
}

// Keeps the plug-in's parameter order, so the same index means the same control in both formats
// once the client's Bypass is dropped. The pointers belong to the plug-in and are good only while
// it lives.
std::vector<juce::AudioProcessorParameter*> controlsOf (juce::AudioProcessor& plugin)
{
    std::vector<juce::AudioProcessorParameter*> controls;
    for (auto* parameter : plugin.getParameters())
        if (!isVst3ClientBypass (*parameter))
            controls.push_back (parameter);
    return controls;
}

// Settings away from the defaults, different for each control and each step of a render.
void setControls (juce::AudioProcessor& plugin, int step)
{
    // The first control stays at 1 at every step; the others are spread over 0 to 1 by wrapping.
    // At step 1, index 1 gets 0.2 + 0.31 * 2 = 0.82, and index 3 gets 0.2 + 0.31 * 4 = 1.44,
    // wrapped to 0.44.
    const auto controls = controlsOf (plugin);
    for (size_t index = 0; index < controls.size(); ++index)
        controls[index]->setValue (index == 0 ? 1.0f
                                              : std::fmod (0.2f + 0.31f * static_cast<float> (index + step), 1.0f));
}

// Gives the start of a recording in the asked number of channels. A recording shorter than that is
// used whole, and missing channels repeat those it has: a mono one fills both sides of a stereo
// buffer.
juce::AudioBuffer<double> firstSeconds (const char* recording, double seconds, int channels)
{
    const auto whole = host::AudioFiles::read (juce::File (recording));
    const auto length = juce::jmin (whole.audio.getNumSamples(), static_cast<int> (seconds * whole.sampleRate));
    juce::AudioBuffer<double> part (channels, length);
    for (int channel = 0; channel < channels; ++channel)
        part.copyFrom (channel, 0, whole.audio, channel % whole.audio.getNumChannels(), 0, length);
    return part;
}

// Renders the input in three parts, the controls moved before each, as automation between blocks.
juce::AudioBuffer<double> renderWithMovedControls (juce::AudioProcessor& plugin, const juce::AudioBuffer<double>& input,
                                                   int blockSize)
{
    const host::RenderSettings settings{44100.0, blockSize, false};
    // Called once for all three parts, so the controls move on a plug-in that is already running.
    // The rate is the 44100 the plug-ins were loaded with, whatever the recording's own.
    host::Renderer::prepare (plugin, input.getNumChannels(), settings);
    juce::AudioBuffer<double> output (input.getNumChannels(), input.getNumSamples());
    const auto partLength = input.getNumSamples() / 3;
    for (int part = 0; part < 3; ++part)
    {
        setControls (plugin, part);
        const auto start = part * partLength;
        // The last part also takes what the division by three leaves over: 1000 samples are split
        // into 333, 333 and 334. Without it the end of the output, which starts out uninitialised,
        // would never be written.
        const auto length = part == 2 ? input.getNumSamples() - start : partLength;
        juce::AudioBuffer<double> piece (input.getNumChannels(), length), rendered;
        for (int channel = 0; channel < input.getNumChannels(); ++channel)
            piece.copyFrom (channel, 0, input, channel, start, length);
        rendered = host::Renderer::process (plugin, piece, settings);
        for (int channel = 0; channel < input.getNumChannels(); ++channel)
            output.copyFrom (channel, start, rendered, channel, 0, length);
    }
    plugin.releaseResources();
    return output;
}

// Works on a CLAP's state and on a VST3 host state alike, which lets the tests compare settings
// across formats without the wrapping around them. A state without settings gives an empty string,
// so two such states compare equal.
juce::String settingsText (const juce::MemoryBlock& state)
{
    const auto xml = host::SavedState::findProcessorXml (state);
    return xml == nullptr ? juce::String()
                          : xml->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

// The processor's own bytes inside a VST3 host state: the chunk of the VST2 bank in its component state.
juce::MemoryBlock processorBytesOf (const juce::MemoryBlock& vst3HostState)
{
    // Unwraps two layers. Without a component state, an empty block goes on to the bank parser;
    // without a bank, the result is an empty block.
    const auto bank = host::SavedState::parseBankChunk (
        host::SavedState::componentStateFromVst3HostState (vst3HostState).value_or (juce::MemoryBlock()));
    return bank.has_value() ? bank->chunk : juce::MemoryBlock();
}
} // namespace

// Pairs the controls of both builds by index and compares what a host can ask of each, so a
// changed order fails as surely as a changed range. Floats are compared exactly, not within a
// tolerance.
TEST (ClapBuild, ListsTheVst3sParametersWithTheirIdsRangesDefaultsAndTexts)
{
    host::PluginLoader loader;
    for (const auto& build : builds)
    {
        const auto clap = loader.load (juce::File (build.clap), 44100, 512);
        const auto vst3 = loader.load (juce::File (build.vst3), 44100, 512);
        const auto clapControls = controlsOf (*clap), vst3Controls = controlsOf (*vst3);
        // Must stop the test on a mismatch, because the loop below uses the CLAP's count to index
        // the VST3's list.
        ASSERT_EQ (clapControls.size(), vst3Controls.size()) << build.name;
        // Equal only if the Bypass filter removed nothing from the CLAP's list.
        EXPECT_EQ (clapControls.size(), clap->getParameters().size()) << build.name << ": a CLAP has no host bypass";

        for (size_t index = 0; index < clapControls.size(); ++index)
        {
            const auto& ours = *clapControls[index];
            const auto& theirs = *vst3Controls[index];
            const auto what = std::string (build.name) + " " + theirs.getName (100).toStdString();
            EXPECT_EQ (host::parameterIdentifier (ours), host::parameterIdentifier (theirs)) << what;
            EXPECT_EQ (ours.getName (100), theirs.getName (100)) << what;
            EXPECT_EQ (ours.getDefaultValue(), theirs.getDefaultValue()) << what;
            EXPECT_EQ (ours.getValue(), theirs.getValue()) << what;
            EXPECT_EQ (ours.getNumSteps(), theirs.getNumSteps()) << what;
            EXPECT_EQ (ours.isDiscrete(), theirs.isDiscrete()) << what;
            EXPECT_EQ (ours.isAutomatable(), theirs.isAutomatable()) << what;
            // The texts are asked for at given values without moving the control, at both ends of
            // the range and at points between, where rounding could differ.
            for (const auto value : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 0.995f, 1.0f})
                EXPECT_EQ (ours.getText (value, 100), theirs.getText (value, 100)) << what << " at " << value;
        }
        EXPECT_EQ (clap->getLatencySamples(), 0) << build.name;
    }
}

// Renders the same input through both builds, in mono and stereo, and compares the results for
// each block size.
TEST (ClapBuild, RendersTheVst3sAudioBitForBitWithControlsMoved)
{
    host::PluginLoader loader;
    for (const auto& build : builds)
        for (const auto channels : {1, 2})
        {
            const auto input = firstSeconds (build.recording, 0.6, channels);
            // From single samples to blocks that do not fit a part evenly: 0.6 s at 44100 Hz is
            // 26460 samples, so a part has 8820, which is two blocks of 4096 and 628 over.
            for (const auto blockSize : {1, 64, 512, 4096})
            {
                // Both are loaded afresh for each block size, so no filter or envelope state is
                // left from the render before.
                const auto clap = loader.load (juce::File (build.clap), 44100, blockSize);
                const auto vst3 = loader.load (juce::File (build.vst3), 44100, blockSize);
                testing_support::expectSameAudio (renderWithMovedControls (*clap, input, blockSize),
                                                  renderWithMovedControls (*vst3, input, blockSize),
                                                  std::string (build.name) + ", " + std::to_string (channels) +
                                                      " channel(s), blocks of " + std::to_string (blockSize));
            }
        }
}

// Covers two ways into a CLAP: its own saved state, and the bytes a VST3's processor saved. In
// both, a VST3 restored from the same bytes gives the expected control values.
TEST (ClapBuild, KeepsItsSettingsAndTakesTheVst3Processors)
{
    host::PluginLoader loader;
    const auto valuesOf = [] (juce::AudioProcessor& plugin)
    {
        std::vector<float> values;
        for (auto* control : controlsOf (plugin))
            values.push_back (control->getValue());
        return values;
    };
    // A VST3 restored from the processor's bytes shows the values the processor took from them.
    const auto vst3RestoredFrom = [&] (const Build& build, const juce::MemoryBlock& processorBytes)
    {
        // The processor's bytes cannot go to a VST3 bare. A fresh instance lends its own host
        // state as the wrapping, and the bytes are put in place of its processor's.
        auto vst3 = loader.load (juce::File (build.vst3), 44100, 512);
        const host::PluginStateBytes held{testing_support::stateOf (*vst3),
                                          host::PluginStateBytes::Wrapper::vst3HostState};
        testing_support::loadState (*vst3, held.hostStateWith (processorBytes));
        return vst3;
    };

    for (const auto& build : builds)
    {
        const auto saving = loader.load (juce::File (build.clap), 44100, 512);
        setControls (*saving, 1);
        const auto saved = testing_support::stateOf (*saving);
        // Rules out a pass on nothing: an empty state would also come back equal to itself.
        ASSERT_TRUE (settingsText (saved).isNotEmpty()) << build.name;

        const auto restored = loader.load (juce::File (build.clap), 44100, 512);
        testing_support::loadState (*restored, saved);
        // Within one format the whole state must return byte for byte, so saving, loading and
        // saving again changes nothing.
        EXPECT_EQ (testing_support::stateOf (*restored), saved) << build.name;
        EXPECT_EQ (valuesOf (*restored), valuesOf (*vst3RestoredFrom (build, saved))) << build.name;

        // What the VST3's processor saved, as a project that moves to the CLAP carries it over.
        const auto vst3 = loader.load (juce::File (build.vst3), 44100, 512);
        // Another step than the CLAP's above, so this half works on settings of its own.
        setControls (*vst3, 2);
        const auto vst3State = testing_support::stateOf (*vst3);
        const auto processorBytes = processorBytesOf (vst3State);
        const auto fromVst3 = loader.load (juce::File (build.clap), 44100, 512);
        testing_support::loadState (*fromVst3, processorBytes);
        // Compared as text, not bytes, because the VST3's state still has its host layers around
        // the settings.
        EXPECT_EQ (settingsText (testing_support::stateOf (*fromVst3)), settingsText (vst3State)) << build.name;
        EXPECT_EQ (valuesOf (*fromVst3), valuesOf (*vst3RestoredFrom (build, processorBytes))) << build.name;
    }
}

// Loads each corpus file into both builds and compares the settings they save afterwards. It does
// not say what a damaged file should lead to, only that both formats end up with the same.
TEST (ClapBuild, TakesEverySavedOrDamagedSettingsOfTheCorpusAsTheVst3Does)
{
    host::PluginLoader loader;
    for (const auto& build : builds)
    {
        const auto clap = loader.load (juce::File (build.clap), 44100, 512);
        const auto vst3 = loader.load (juce::File (build.vst3), 44100, 512);
        const auto files =
            corpus.getChildFile (build.stateFuzzer).findChildFiles (juce::File::findFiles, false, "*.bin");
        // With no files the loop below would pass without comparing anything.
        ASSERT_FALSE (files.isEmpty()) << build.stateFuzzer;

        for (const auto& file : files)
        {
            juce::MemoryBlock bytes;
            file.loadFileAsData (bytes);
            // The two instances serve all the files, so both are put back to the same settings
            // before each one. A file that changes only some controls, or none, then leaves the
            // rest at known values and not at those of the file before.
            setControls (*clap, 3);
            setControls (*vst3, 3);
            // Taken anew for each file, after the controls were moved, so the wrapping comes from
            // the instance's present state.
            const auto vst3Held = testing_support::stateOf (*vst3);
            const host::PluginStateBytes vst3Wrapper{vst3Held, host::PluginStateBytes::Wrapper::vst3HostState};

            // The CLAP takes the file's bytes as they are, while the VST3 needs them inside its
            // host state; both processors are meant to see the same bytes.
            testing_support::loadState (*clap, bytes);
            testing_support::loadState (*vst3, vst3Wrapper.hostStateWith (bytes));
            EXPECT_EQ (settingsText (testing_support::stateOf (*clap)), settingsText (testing_support::stateOf (*vst3)))
                << build.name << ", " << file.getFileName();
        }
    }
}
