// Each built VST3, loaded through JUCE's VST3 hosting, against the VST2 it replaces (Vintrel.so,
// Halcory.so): a host that has dropped VST2 must take the one for the other, sessions included, and
// a host without VST3 gets the same plug-in as a VST2.
#include "host/AudioFiles.h"
#include "host/PluginLoader.h"
#include "host/Renderer.h"
#include "host/SavedState.h"
#include "support/Layouts.h"
#include "support/Programs.h"
#include "support/StateBlobs.h"
#include "support/Vst3Replacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct Plugin
{
    const char* name;
    juce::File vst3, vst2;
    testing_support::Vst3Identity identity;
    unsigned int versionCode;
    std::vector<float> defaults;     // a VST2 host learns none, so the shipped values are checked
    std::vector<float> settings;     // away from the defaults, in the processor's parameter order
    const char* switchedOnAttribute; // a switch the settings turn on, as the saved blob names it
    const char* recording;
};

const Plugin plugins[] = {
    { "Vintrel", juce::File (VINTREL_VST3_PATH), juce::File (VINTREL_VST2_PATH), { "L7cz", "Vintrel", "1.0.7", "Fx" },
      0x10007, { 1.0f, 0.0f, 0.0f, 0.995f, 0.0f }, { 1.0f, 0.6f, 0.35f, 0.9f, 1.0f }, "dbMonitor", MIX_RECORDING_PATH },
    // Enable, OUTPUT, PreAmp, RATIO, NoiseSens, MUTE.
    { "Halcory", juce::File (HALCORY_VST3_PATH), juce::File (HALCORY_VST2_PATH),
      { "Tibu", "Halcory", "1.2.1", "Fx|Dynamics" }, 0x10201, { 1.0f, 0.7f, 0.0f, 0.8f, 0.6f, 0.0f },
      { 1.0f, 0.35f, 0.5f, 0.25f, 0.9f, 1.0f }, "dbMute", SPEECH_RECORDING_PATH },
};

class Vst3ReplacesVst2 : public ::testing::Test
{
protected:
    host::PluginLoader loader;

    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& plugin)
    {
        return loader.load (plugin, 44100, 512);
    }

    std::unique_ptr<juce::AudioPluginInstance> loadWithSettings (const Plugin& plugin, const juce::File& binary)
    {
        auto instance = load (binary);
        for (size_t index = 0; index < plugin.settings.size(); ++index)
            instance->getParameters()[static_cast<int> (index)]->setValue (plugin.settings[index]);
        return instance;
    }

    static void expectSettings (const Plugin& plugin, juce::AudioPluginInstance& instance, const char* what)
    {
        for (size_t index = 0; index < plugin.settings.size(); ++index)
            EXPECT_NEAR (instance.getParameters()[static_cast<int> (index)]->getValue(), plugin.settings[index], 1e-6)
                << plugin.name << ", " << what << ", parameter " << index;
    }

    // The processor's own blob at the start of a VST2 bank chunk (the client may add its own data).
    static juce::MemoryBlock processorBlob (const host::BankChunk& bank)
    {
        const auto xmlLength = juce::ByteOrder::littleEndianInt (static_cast<const char*> (bank.chunk.getData()) + 4);
        return { bank.chunk.getData(), std::min<size_t> (bank.chunk.getSize(), 8 + xmlLength + 1) };
    }
};
} // namespace

TEST_F (Vst3ReplacesVst2, FactoryOffersAComponentAndAControllerWithVst2DerivedIds)
{
    for (const auto& plugin : plugins)
        testing_support::expectVst2ReplacementFactory (plugin.vst3, plugin.identity);
}

// A VST3 host asks a VST2 plug-in which VST3 class replaces it (effVendorSpecific 'stCA' 'FUID');
// each VST2 names its VST3's component.
TEST_F (Vst3ReplacesVst2, TheVst2NamesItsVst3Replacement)
{
    constexpr int effVendorSpecific = 50;
    for (const auto& plugin : plugins)
    {
        const auto vst2 = load (plugin.vst2);
        std::array<std::uint8_t, 16> named {};
        const auto answered = juce::VSTPluginFormat::dispatcher (
            vst2.get(), effVendorSpecific, static_cast<juce::int32> (juce::ByteOrder::bigEndianInt ("stCA")),
            static_cast<juce::pointer_sized_int> (juce::ByteOrder::bigEndianInt ("FUID")), named.data(), 0.0f);
        EXPECT_EQ (answered, 1) << plugin.name;
        EXPECT_EQ (host::classIdToString (named),
                   host::classIdToString (host::Vst3FactoryInfo::read (plugin.vst3).classes.at (0).classId))
            << plugin.name;
    }
}

TEST_F (Vst3ReplacesVst2, ControllerListsOneProgramNamedDefault)
{
    for (const auto& plugin : plugins)
        testing_support::expectOneVst3ProgramNamedDefault (plugin.vst3);
}

// The same plug-in in both wrappers: name, buses, latency, tail, and every parameter's name, text
// and value.
TEST_F (Vst3ReplacesVst2, HostSeesTheSameParametersBusesAndLayouts)
{
    for (const auto& plugin : plugins)
    {
        const auto vst3 = load (plugin.vst3);
        const auto vst2 = load (plugin.vst2);
        for (auto* instance : { vst3.get(), vst2.get() })
        {
            EXPECT_EQ (instance->getName(), plugin.name);
            EXPECT_EQ (instance->getMainBusNumInputChannels(), 2) << plugin.name;
            EXPECT_EQ (instance->getMainBusNumOutputChannels(), 2) << plugin.name;
            EXPECT_EQ (instance->getLatencySamples(), 0) << plugin.name;
            EXPECT_EQ (instance->getTailLengthSeconds(), 0.0) << plugin.name;
            EXPECT_FALSE (instance->acceptsMidi()) << plugin.name;
            EXPECT_TRUE (instance->supportsDoublePrecisionProcessing()) << plugin.name;
            EXPECT_TRUE (instance->hasEditor()) << plugin.name;
        }
        // JUCE's VST2 hosting offers any layout whatever the plug-in says: a bare VST2 host asks
        // each VST2 itself (Vst2BinaryTest).
        testing_support::expectMonoAndStereoOnly (*vst3);

        const auto count = static_cast<int> (plugin.defaults.size());
        const auto& parameters = vst3->getParameters();
        ASSERT_EQ (parameters.size(), count + 1)
            << plugin.name << ": its own, then the bypass switch the VST3 client adds";
        ASSERT_EQ (vst2->getParameters().size(), count) << plugin.name;
        EXPECT_EQ (parameters[count]->getName (100), "Bypass");
        for (int index = 0; index < count; ++index)
        {
            const auto* before = vst2->getParameters()[index];
            EXPECT_EQ (parameters[index]->getName (100), before->getName (100)) << plugin.name;
            EXPECT_EQ (parameters[index]->getCurrentValueAsText(), before->getCurrentValueAsText()) << plugin.name;
            EXPECT_EQ (parameters[index]->getValue(), before->getValue()) << plugin.name << ", parameter " << index;
            EXPECT_NEAR (parameters[index]->getDefaultValue(), plugin.defaults[static_cast<size_t> (index)], 1e-6)
                << plugin.name << ", parameter " << index;
        }
    }
}

// Each VST3 keeps its state as a VST2 bank chunk of its VST2 identifier around the same blob the
// VST2 saves.
TEST_F (Vst3ReplacesVst2, ComponentStateCarriesTheVst2sBlob)
{
    for (const auto& plugin : plugins)
    {
        const auto vst3Component = host::SavedState::componentStateFromVst3HostState (
            testing_support::stateOf (*loadWithSettings (plugin, plugin.vst3)));
        ASSERT_TRUE (vst3Component.has_value()) << plugin.name;
        const auto vst3Bank = host::SavedState::parseBankChunk (*vst3Component);
        const auto vst2Bank =
            host::SavedState::parseBankChunk (testing_support::stateOf (*loadWithSettings (plugin, plugin.vst2)));
        ASSERT_TRUE (vst3Bank.has_value() && vst2Bank.has_value()) << plugin.name;

        EXPECT_EQ (vst3Bank->fxMagic, juce::ByteOrder::bigEndianInt ("FBCh")) << plugin.name;
        EXPECT_EQ (vst3Bank->fxId, juce::ByteOrder::bigEndianInt (plugin.identity.vst2Id)) << plugin.name;
        EXPECT_EQ (vst2Bank->fxId, vst3Bank->fxId) << plugin.name;
        EXPECT_EQ (vst3Bank->fxVersion, plugin.versionCode) << plugin.name;
        EXPECT_EQ (processorBlob (*vst3Bank), processorBlob (*vst2Bank)) << plugin.name;
        EXPECT_EQ (host::SavedState::parseBinaryXml (processorBlob (*vst3Bank))
                       ->getStringAttribute (plugin.switchedOnAttribute),
                   "1")
            << plugin.name;
    }
}

// A session saved with the VST2 opens in the VST3: the host hands the VST2's bank over as the
// VST3 component's state.
TEST_F (Vst3ReplacesVst2, OpensTheStateAVst2HostSaved)
{
    for (const auto& plugin : plugins)
    {
        const auto vst2Bank = testing_support::stateOf (*loadWithSettings (plugin, plugin.vst2));

        const auto vst3 = load (plugin.vst3);
        const auto hostState =
            host::SavedState::vst3HostStateWithComponentState (testing_support::stateOf (*vst3), vst2Bank);
        testing_support::loadState (*vst3, hostState);
        expectSettings (plugin, *vst3, "VST2 session in the VST3");
    }
}

// And the other way: the chunk inside a VST3 session's component state, put into the bank a VST2
// host keeps, opens in the VST2.
TEST_F (Vst3ReplacesVst2, TheVst2OpensTheChunkOfAVst3Session)
{
    for (const auto& plugin : plugins)
    {
        const auto vst3Component = host::SavedState::componentStateFromVst3HostState (
            testing_support::stateOf (*loadWithSettings (plugin, plugin.vst3)));
        ASSERT_TRUE (vst3Component.has_value()) << plugin.name;
        const auto vst3Bank = host::SavedState::parseBankChunk (*vst3Component);
        ASSERT_TRUE (vst3Bank.has_value()) << plugin.name;

        const auto vst2 = load (plugin.vst2);
        const auto defaultVst2Bank = testing_support::stateOf (*vst2);
        testing_support::loadState (*vst2, host::SavedState::vst2BankWithChunk (defaultVst2Bank, vst3Bank->chunk));
        expectSettings (plugin, *vst2, "VST3 session in the VST2");
    }
}

// The host tool damages a VST2's state where a damaged project would: in the chunk, inside an
// intact bank. A bank rebuilt around another instance's chunk loads as that instance's settings.
TEST_F (Vst3ReplacesVst2, Vst2BankRebuiltAroundAChunkLoadsThatChunk)
{
    for (const auto& plugin : plugins)
    {
        const auto defaultBank = testing_support::stateOf (*load (plugin.vst2));
        const auto changedBank =
            host::SavedState::parseBankChunk (testing_support::stateOf (*loadWithSettings (plugin, plugin.vst2)));
        ASSERT_TRUE (changedBank.has_value()) << plugin.name;

        const auto rebuilt = host::SavedState::vst2BankWithChunk (defaultBank, changedBank->chunk);
        const auto reread = host::SavedState::parseBankChunk (rebuilt);
        ASSERT_TRUE (reread.has_value()) << plugin.name;
        EXPECT_EQ (reread->chunk, changedBank->chunk) << plugin.name;
        EXPECT_EQ (reread->byteSize + 8, rebuilt.getSize()) << plugin.name;
        EXPECT_EQ (reread->trailingData.getSize(), 0u) << plugin.name;

        const auto vst2 = load (plugin.vst2);
        testing_support::loadState (*vst2, rebuilt);
        expectSettings (plugin, *vst2, "rebuilt bank");
    }
}

// The same code in the other wrapper renders the same bits, in both precisions, at the defaults and
// at other settings, in blocks a live host uses and in odd ones.
TEST_F (Vst3ReplacesVst2, BothRenderTheSameBits)
{
    struct Case
    {
        int blockSize;
        bool doublePrecision, withSettings;
    };
    const Case cases[] = { { 512, false, false }, { 64, false, true }, { 333, true, true }, { 4096, true, false } };

    for (const auto& plugin : plugins)
    {
        const auto recording = host::AudioFiles::read (juce::File (plugin.recording));
        for (const auto& c : cases)
        {
            const auto render = [&] (const juce::File& binary)
            {
                auto instance = c.withSettings ? loadWithSettings (plugin, binary) : load (binary);
                return host::Renderer::render (*instance, recording.audio,
                                               { recording.sampleRate, c.blockSize, c.doublePrecision });
            };
            const auto fromVst3 = render (plugin.vst3);
            const auto fromVst2 = render (plugin.vst2);

            ASSERT_EQ (fromVst2.getNumChannels(), fromVst3.getNumChannels()) << plugin.name;
            ASSERT_EQ (fromVst2.getNumSamples(), fromVst3.getNumSamples()) << plugin.name;
            bool changed = false;
            for (int channel = 0; channel < fromVst3.getNumChannels(); ++channel)
                for (int i = 0; i < fromVst3.getNumSamples(); ++i)
                {
                    ASSERT_EQ (fromVst2.getSample (channel, i), fromVst3.getSample (channel, i))
                        << plugin.name << ", block " << c.blockSize << ", channel " << channel << ", sample " << i;
                    changed = changed || fromVst3.getSample (channel, i) != recording.audio.getSample (channel, i);
                }
            EXPECT_TRUE (changed) << plugin.name << ", block " << c.blockSize << ": the plug-in did something";
        }
    }
}
