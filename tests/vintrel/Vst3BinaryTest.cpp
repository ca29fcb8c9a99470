// Loads the built Vintrel.vst3 through JUCE's VST3 hosting, as a host would, and checks what the
// host sees against the in-process processor.
#include "host/PluginLoader.h"
#include "host/Renderer.h"
#include "host/SavedState.h"
#include "support/Layouts.h"
#include "support/Programs.h"
#include "support/Vst3Replacement.h"
#include "vintrel/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

using vintrel::VintrelAudioProcessor;

namespace
{
// The bundle path comes from a macro defined outside this source, so the tests load whatever was
// last built at that path.
const juce::File vintrelBundle { VINTREL_VST3_PATH };

// Works on a loaded plug-in instance and on the in-process processor alike, but the bytes differ:
// the instance returns the host's wrapping around the component state, the processor returns its
// bare blob. Unwrap the former with host::SavedState before comparing the two.
juce::MemoryBlock processorState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

// Deterministic test signal, the same for every call with the same arguments. Each channel has its
// own low tone, 80 Hz for channel 0 and 110 Hz for channel 1, so swapped or duplicated channels
// would show in a comparison.
juce::AudioBuffer<double> music (int numChannels, int numSamples, double sampleRate)
{
    juce::AudioBuffer<double> buffer (numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
        {
            const auto t = i / sampleRate;
            auto sample = 0.6 * std::sin (2 * M_PI * (80 + 30 * channel) * t) + 0.3 * std::sin (2 * M_PI * 2500 * t) * std::sin (3 * t);
            // Every fifth run of 4000 samples is tripled: at i = 16000 to 19999, i / 4000 is 4,
            // and the peak can approach (0.6 + 0.3) * 3 = 2.7, well above full scale.
            if ((i / 4000) % 5 == 4)
                sample *= 3.0; // drives the limiter and the band compressors
            // Rounding to float first means the samples lose nothing when a single-precision run
            // converts them.
            buffer.setSample (channel, i, static_cast<float> (sample));
        }
    return buffer;
}

class VintrelBinary : public ::testing::Test
{
protected:
    // A fixture member, so it outlives the instances, which are locals of the test bodies and are
    // destroyed first.
    host::PluginLoader loader;

    std::unique_ptr<juce::AudioPluginInstance> load() { return loader.load (vintrelBundle, 44100, 512); }
};
} // namespace

TEST_F (VintrelBinary, FactoryOffersAComponentAndAControllerWithVst2DerivedIds)
{
    testing_support::expectVst2ReplacementFactory (vintrelBundle, { "L7cz", "Vintrel", "1.0.7", "Fx" });
}

TEST_F (VintrelBinary, ControllerListsOneProgramNamedDefault)
{
    testing_support::expectOneVst3ProgramNamedDefault (vintrelBundle);
}

TEST_F (VintrelBinary, HostSeesTheIdentityBusesAndParameters)
{
    const auto description = loader.describe (vintrelBundle);
    EXPECT_EQ (description.name, "Vintrel");
    EXPECT_EQ (description.manufacturerName, "KAVER-AUDIO");
    EXPECT_EQ (description.version, "1.0.7");
    EXPECT_EQ (description.category, "Fx");
    EXPECT_FALSE (description.isInstrument);

    const auto instance = load();
    EXPECT_EQ (instance->getName(), "Vintrel");
    EXPECT_EQ (instance->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (instance->getMainBusNumOutputChannels(), 2);
    EXPECT_EQ (instance->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (instance->acceptsMidi());
    EXPECT_FALSE (instance->producesMidi());
    EXPECT_TRUE (instance->supportsDoublePrecisionProcessing());
    EXPECT_TRUE (instance->hasEditor());

    struct Expected { const char* name; float defaultValue; const char* text; };
    // In parameter index order, with defaults on the normalised 0 to 1 scale. Value and text are
    // checked separately: Output holds 0.995 yet reads "1.00".
    const Expected expected[] = { { "Enable", 1.0f, "On" }, { "Level", 0.0f, "0.00" }, { "Warmth", 0.0f, "0.00" },
                                  { "Output", 0.995f, "1.00" }, { "Monitor", 0.0f, "Off" } };
    const auto& parameters = instance->getParameters();
    // Fatal on a mismatch, because the checks below dereference parameters 0 to 5.
    ASSERT_EQ (parameters.size(), 6) << "the five, then the bypass switch the VST3 client adds";
    for (int index = 0; index < 5; ++index)
    {
        EXPECT_EQ (parameters[index]->getName (100), expected[index].name);
        EXPECT_NEAR (parameters[index]->getDefaultValue(), expected[index].defaultValue, 1e-6);
        EXPECT_EQ (parameters[index]->getCurrentValueAsText(), expected[index].text);
    }
    EXPECT_EQ (parameters[5]->getName (100), "Bypass");

    testing_support::expectMonoAndStereoOnly (*instance);
}

TEST_F (VintrelBinary, ComponentStateIsAVst2BankChunkCarryingTheProcessorsBlob)
{
    const auto instance = load();
    const auto& parameters = instance->getParameters();
    // Indices 1, 2 and 4 are Level, Warmth and Monitor, set below in the in-process processor
    // through mainParameter, warmthParameter and monitorParameter. Enable and Output stay at their
    // defaults on both sides.
    parameters[1]->setValue (0.42f);
    parameters[2]->setValue (0.8f);
    parameters[4]->setValue (1.0f);

    const auto component = host::SavedState::componentStateFromVst3HostState (processorState (*instance));
    ASSERT_TRUE (component.has_value());
    const auto bank = host::SavedState::parseBankChunk (*component);
    ASSERT_TRUE (bank.has_value());

    VintrelAudioProcessor inProcess;
    inProcess.mainParameter->setValueNotifyingHost (0.42f);
    inProcess.warmthParameter->setValueNotifyingHost (0.8f);
    inProcess.monitorParameter->setValueNotifyingHost (1.0f);
    const auto expectedBlob = processorState (inProcess);

    EXPECT_EQ (bank->headerVersion, 1u);
    EXPECT_EQ (bank->bypass, 0u);
    EXPECT_EQ (bank->chunkMagic, juce::ByteOrder::bigEndianInt ("CcnK"));
    EXPECT_EQ (bank->fxMagic, juce::ByteOrder::bigEndianInt ("FBCh"));
    EXPECT_EQ (bank->version, 2u);
    EXPECT_EQ (bank->fxId, juce::ByteOrder::bigEndianInt ("L7cz"));
    // The version 1.0.7 packed one byte per part: 1 << 16, 0 << 8, 7.
    EXPECT_EQ (bank->fxVersion, 0x10007u);
    // The bank header takes 160 bytes, and byteSize leaves out the first 8, the magic and the size
    // field itself. A chunk of 500 bytes would give 652.
    EXPECT_EQ (bank->byteSize, 160u - 8u + bank->chunk.getSize());

    // The chunk is the processor's blob, then the client's own private data (bypass, program).
    ASSERT_GT (bank->chunk.getSize(), expectedBlob.getSize());
    // Only the leading bytes are compared; the size check above keeps this read inside the chunk
    // and the subtraction below from wrapping round.
    EXPECT_EQ (std::memcmp (bank->chunk.getData(), expectedBlob.getData(), expectedBlob.getSize()), 0);
    // Built with an explicit length, so zero bytes in the binary data don't end the string before
    // the search.
    const std::string privateData (static_cast<const char*> (bank->chunk.getData()) + expectedBlob.getSize(),
                                   bank->chunk.getSize() - expectedBlob.getSize());
    EXPECT_NE (privateData.find ("JUCEPrivateData"), std::string::npos);
}

TEST_F (VintrelBinary, SavedStateRestoresIntoANewInstance)
{
    const auto original = load();
    const auto& parameters = original->getParameters();
    // Each value differs from its parameter's default, so a restore that did nothing would fail
    // for all five.
    const float values[] = { 0.0f, 0.731f, 0.25f, 0.5f, 1.0f };
    for (int index = 0; index < 5; ++index)
        parameters[index]->setValue (values[index]);
    const auto saved = processorState (*original);

    const auto restored = load();
    restored->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    for (int index = 0; index < 5; ++index)
        EXPECT_NEAR (restored->getParameters()[index]->getValue(), values[index], 1e-6) << index;

    const auto restoredBank = host::SavedState::parseBankChunk (*host::SavedState::componentStateFromVst3HostState (processorState (*restored)));
    const auto originalBank = host::SavedState::parseBankChunk (*host::SavedState::componentStateFromVst3HostState (saved));
    ASSERT_TRUE (restoredBank.has_value() && originalBank.has_value());
    // Saving again must give the same chunk byte for byte, which also covers the private data that
    // the parameter checks can't see.
    EXPECT_EQ (restoredBank->chunk, originalBank->chunk);
}

// The binary and the processor compiled into this test run the same code: the same bits come out,
// in double precision as in single precision, stereo and mono.
TEST_F (VintrelBinary, RendersExactlyLikeTheInProcessProcessor)
{
    struct Case { int numChannels; bool doublePrecision; int blockSize; };
    // None of the block sizes divides the 44100 samples evenly; 333, for example, leaves 144 over
    // after 132 blocks.
    const Case cases[] = { { 2, true, 512 }, { 2, false, 333 }, { 1, true, 64 }, { 1, false, 1024 } };

    for (const auto& c : cases)
    {
        const auto input = music (c.numChannels, 44100, 44100);
        host::RenderSettings settings { 44100, c.blockSize, c.doublePrecision };
        const float values[] = { 1.0f, 0.6f, 0.35f, 0.9f, 0.0f };

        // A fresh pair for each case, so no filter or envelope state carries over from the
        // previous one.
        const auto binary = load();
        VintrelAudioProcessor inProcess;
        for (int index = 0; index < 5; ++index)
        {
            binary->getParameters()[index]->setValue (values[index]);
            inProcess.getParameters()[index]->setValueNotifyingHost (values[index]);
        }

        const auto fromBinary = host::Renderer::render (*binary, input, settings);
        const auto fromProcessor = host::Renderer::render (inProcess, input, settings);

        ASSERT_EQ (fromBinary.getNumChannels(), c.numChannels);
        bool changed = false;
        for (int channel = 0; channel < c.numChannels; ++channel)
            for (int i = 0; i < input.getNumSamples(); ++i)
            {
                // Exact equality, with no tolerance. The first differing sample ends the whole
                // test, including the cases not yet run.
                ASSERT_EQ (fromBinary.getSample (channel, i), fromProcessor.getSample (channel, i))
                    << c.numChannels << " channels, " << (c.doublePrecision ? "double" : "float") << ", sample " << i;
                changed = changed || fromBinary.getSample (channel, i) != input.getSample (channel, i);
            }
        // Guards against an empty success: two renders that both passed the input through
        // untouched would also be equal. One altered sample in any channel is enough.
        EXPECT_TRUE (changed);
    }
}
