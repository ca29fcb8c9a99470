// Loads the built Vintrel.vst3 through JUCE's VST3 hosting, as a host would, and checks what the
// host sees against the in-process processor.
#include "host/PluginLoader.h"
#include "host/Renderer.h"
#include "host/SavedState.h"
#include "host/Vst3FactoryInfo.h"
#include "host/Vst3ProgramLists.h"
#include "vintrel/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const juce::File vintrelBundle { VINTREL_VST3_PATH };

std::array<std::uint8_t, 16> vst2DerivedClassId (char kind)
{
    // 'V' 'S' then 'T' (component) or 'E' (controller), the VST2 id, the name in lower case.
    const char bytes[16] = { 'V', 'S', kind, 'L', '7', 'c', 'z', 'v', 'i', 'n', 't', 'r', 'e', 'l', 0, 0 };
    std::array<std::uint8_t, 16> id {};
    std::memcpy (id.data(), bytes, 16);
    return id;
}

juce::MemoryBlock processorState (juce::AudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    return state;
}

juce::AudioBuffer<double> music (int numChannels, int numSamples, double sampleRate)
{
    juce::AudioBuffer<double> buffer (numChannels, numSamples);
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
        {
            const auto t = i / sampleRate;
            auto sample = 0.6 * std::sin (2 * M_PI * (80 + 30 * channel) * t) + 0.3 * std::sin (2 * M_PI * 2500 * t) * std::sin (3 * t);
            if ((i / 4000) % 5 == 4)
                sample *= 3.0; // drives the limiter and the band compressors
            buffer.setSample (channel, i, static_cast<float> (sample));
        }
    return buffer;
}

class VintrelBinary : public ::testing::Test
{
protected:
    host::PluginLoader loader;

    std::unique_ptr<juce::AudioPluginInstance> load() { return loader.load (vintrelBundle, 44100, 512); }
};
} // namespace

TEST_F (VintrelBinary, FactoryOffersAComponentAndAControllerWithVst2DerivedIds)
{
    const auto factory = host::Vst3FactoryInfo::read (vintrelBundle);
    EXPECT_EQ (factory.vendor, "KAVER-AUDIO");
    EXPECT_TRUE (factory.url.startsWith ("https://"));
    EXPECT_TRUE (factory.email.contains ("@"));
    EXPECT_EQ (factory.flags & 0x10, 0x10) << "Unicode";

    ASSERT_EQ (factory.classes.size(), 2u);
    struct Expected { char kind; const char* category; };
    const Expected expected[] = { { 'T', "Audio Module Class" }, { 'E', "Component Controller Class" } };
    for (size_t index = 0; index < 2; ++index)
    {
        const auto& entry = factory.classes[index];
        EXPECT_EQ (host::classIdToString (entry.classId), host::classIdToString (vst2DerivedClassId (expected[index].kind)));
        EXPECT_EQ (entry.category, expected[index].category);
        EXPECT_EQ (entry.name, "Vintrel");
        EXPECT_EQ (entry.vendor, "KAVER-AUDIO");
        EXPECT_EQ (entry.version, "1.0.7");
        EXPECT_EQ (entry.subCategories, "Fx");
        EXPECT_EQ (entry.classFlags, 0u);
        EXPECT_TRUE (entry.sdkVersion.startsWith ("VST 3."));
        EXPECT_EQ (entry.cardinality, 0x7fffffff);
    }
}

// A VST3 host (and the validator) lists the presets from the edit controller's program list; a
// program there must have a name.
TEST_F (VintrelBinary, ControllerListsOneProgramNamedDefault)
{
    const auto programs = host::Vst3ProgramLists::read (vintrelBundle);
    ASSERT_TRUE (programs.controllerHasUnitInfo);
    ASSERT_EQ (programs.lists.size(), 1u);
    const auto& list = programs.lists.front();
    EXPECT_EQ (programs.rootUnitProgramListId, list.id) << "the root unit uses the list";
    EXPECT_EQ (list.programNames, juce::StringArray ({ "Default" })) << "\"" << list.programNames.joinIntoString ("\", \"") << "\"";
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
    const Expected expected[] = { { "Enable", 1.0f, "On" }, { "Level", 0.0f, "0.00" }, { "Warmth", 0.0f, "0.00" },
                                  { "Output", 0.995f, "1.00" }, { "Monitor", 0.0f, "Off" } };
    const auto& parameters = instance->getParameters();
    ASSERT_EQ (parameters.size(), 6) << "the five, then the bypass switch the VST3 client adds";
    for (int index = 0; index < 5; ++index)
    {
        EXPECT_EQ (parameters[index]->getName (100), expected[index].name);
        EXPECT_NEAR (parameters[index]->getDefaultValue(), expected[index].defaultValue, 1e-6);
        EXPECT_EQ (parameters[index]->getCurrentValueAsText(), expected[index].text);
    }
    EXPECT_EQ (parameters[5]->getName (100), "Bypass");

    using Set = juce::AudioChannelSet;
    struct Layout { Set input, output; bool accepted; };
    const Layout layouts[] = { { Set::mono(), Set::mono(), true }, { Set::stereo(), Set::stereo(), true },
                               { Set::stereo(), Set::mono(), false }, { Set::mono(), Set::stereo(), false },
                               { Set::create5point1(), Set::create5point1(), false } };
    for (const auto& layout : layouts)
    {
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (layout.input);
        buses.outputBuses.add (layout.output);
        EXPECT_EQ (instance->checkBusesLayoutSupported (buses), layout.accepted) << layout.input.getDescription();
    }
}

TEST_F (VintrelBinary, ComponentStateIsAVst2BankChunkCarryingTheProcessorsBlob)
{
    const auto instance = load();
    const auto& parameters = instance->getParameters();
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
    EXPECT_EQ (bank->fxVersion, 0x10007u);
    EXPECT_EQ (bank->byteSize, 160u - 8u + bank->chunk.getSize());

    // The chunk is the processor's blob, then the client's own private data (bypass, program).
    ASSERT_GT (bank->chunk.getSize(), expectedBlob.getSize());
    EXPECT_EQ (std::memcmp (bank->chunk.getData(), expectedBlob.getData(), expectedBlob.getSize()), 0);
    const std::string privateData (static_cast<const char*> (bank->chunk.getData()) + expectedBlob.getSize(),
                                   bank->chunk.getSize() - expectedBlob.getSize());
    EXPECT_NE (privateData.find ("JUCEPrivateData"), std::string::npos);
}

TEST_F (VintrelBinary, SavedStateRestoresIntoANewInstance)
{
    const auto original = load();
    const auto& parameters = original->getParameters();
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
    EXPECT_EQ (restoredBank->chunk, originalBank->chunk);
}

// The binary and the processor compiled into this test run the same code: the same bits come out,
// in double precision as in single precision, stereo and mono.
TEST_F (VintrelBinary, RendersExactlyLikeTheInProcessProcessor)
{
    struct Case { int numChannels; bool doublePrecision; int blockSize; };
    const Case cases[] = { { 2, true, 512 }, { 2, false, 333 }, { 1, true, 64 }, { 1, false, 1024 } };

    for (const auto& c : cases)
    {
        const auto input = music (c.numChannels, 44100, 44100);
        host::RenderSettings settings { 44100, c.blockSize, c.doublePrecision };
        const float values[] = { 1.0f, 0.6f, 0.35f, 0.9f, 0.0f };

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
                ASSERT_EQ (fromBinary.getSample (channel, i), fromProcessor.getSample (channel, i))
                    << c.numChannels << " channels, " << (c.doublePrecision ? "double" : "float") << ", sample " << i;
                changed = changed || fromBinary.getSample (channel, i) != input.getSample (channel, i);
            }
        EXPECT_TRUE (changed);
    }
}
