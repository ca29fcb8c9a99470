// The built Halcory.vst3, loaded through JUCE's VST3 hosting, against the VST2 Halcory.so it
// replaces: a host that has dropped VST2 must take the one for the other, sessions included.
#include "host/PluginLoader.h"
#include "host/SavedState.h"
#include "support/Layouts.h"
#include "support/Programs.h"
#include "support/StateBlobs.h"
#include "support/Vst3Replacement.h"

#include <gtest/gtest.h>

namespace
{
const juce::File halcoryVst3 { HALCORY_VST3_PATH };
const juce::File halcoryVst2 { HALCORY_VST2_PATH };

// Settings away from the defaults: Enable, OUTPUT, PreAmp, RATIO, NoiseSens, MUTE.
constexpr float settings[] = { 1.0f, 0.35f, 0.5f, 0.25f, 0.9f, 1.0f };

class HalcoryVst3 : public ::testing::Test
{
protected:
    host::PluginLoader loader;

    std::unique_ptr<juce::AudioPluginInstance> load (const juce::File& plugin) { return loader.load (plugin, 44100, 512); }

    std::unique_ptr<juce::AudioPluginInstance> loadWithSettings (const juce::File& plugin)
    {
        auto instance = load (plugin);
        for (int index = 0; index < 6; ++index)
            instance->getParameters()[index]->setValue (settings[index]);
        return instance;
    }

    // The processor's own blob at the start of a VST2 bank chunk (the client may add its own data).
    static juce::MemoryBlock processorBlob (const host::BankChunk& bank)
    {
        const auto xmlLength = juce::ByteOrder::littleEndianInt (static_cast<const char*> (bank.chunk.getData()) + 4);
        return { bank.chunk.getData(), std::min<size_t> (bank.chunk.getSize(), 8 + xmlLength + 1) };
    }
};
} // namespace

TEST_F (HalcoryVst3, FactoryOffersAComponentAndAControllerWithVst2DerivedIds)
{
    testing_support::expectVst2ReplacementFactory (halcoryVst3, { "Tibu", "Halcory", "1.2.1", "Fx|Dynamics" });
}

// A VST3 host asks a VST2 plug-in which VST3 class replaces it (effVendorSpecific 'stCA' 'FUID');
// the VST2 Halcory names the VST3 Halcory's component.
TEST_F (HalcoryVst3, TheVst2NamesItsVst3Replacement)
{
    constexpr int effVendorSpecific = 50;
    const auto vst2 = load (halcoryVst2);
    std::array<std::uint8_t, 16> named {};
    const auto answered = juce::VSTPluginFormat::dispatcher (vst2.get(), effVendorSpecific,
                                                              static_cast<juce::int32> (juce::ByteOrder::bigEndianInt ("stCA")),
                                                              static_cast<juce::pointer_sized_int> (juce::ByteOrder::bigEndianInt ("FUID")),
                                                              named.data(), 0.0f);
    EXPECT_EQ (answered, 1);
    EXPECT_EQ (host::classIdToString (named), host::classIdToString (host::Vst3FactoryInfo::read (halcoryVst3).classes.at (0).classId));
}

TEST_F (HalcoryVst3, ControllerListsOneProgramNamedDefault)
{
    testing_support::expectOneVst3ProgramNamedDefault (halcoryVst3);
}

TEST_F (HalcoryVst3, HostSeesTheVst2sParametersBusesAndLayouts)
{
    const auto vst3 = load (halcoryVst3);
    const auto vst2 = load (halcoryVst2);
    EXPECT_EQ (vst3->getName(), "Halcory");
    EXPECT_EQ (vst3->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (vst3->getMainBusNumOutputChannels(), 2);
    EXPECT_EQ (vst3->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (vst3->acceptsMidi());
    EXPECT_TRUE (vst3->supportsDoublePrecisionProcessing());

    // A VST2 host learns no defaults, so those are checked against the shipped values.
    constexpr float defaults[] = { 1.0f, 0.7f, 0.0f, 0.8f, 0.6f, 0.0f };
    const auto& parameters = vst3->getParameters();
    ASSERT_EQ (parameters.size(), 7) << "the six, then the bypass switch the VST3 client adds";
    for (int index = 0; index < 6; ++index)
    {
        const auto* before = vst2->getParameters()[index];
        EXPECT_EQ (parameters[index]->getName (100), before->getName (100));
        EXPECT_EQ (parameters[index]->getCurrentValueAsText(), before->getCurrentValueAsText());
        EXPECT_NEAR (parameters[index]->getDefaultValue(), defaults[index], 1e-6) << index;
    }
    EXPECT_EQ (parameters[6]->getName (100), "Bypass");

    testing_support::expectMonoAndStereoOnly (*vst3);
}

// The VST3 keeps its state as a VST2 bank chunk of "Tibu" around the same blob the VST2 saves.
TEST_F (HalcoryVst3, ComponentStateCarriesTheVst2sBlob)
{
    const auto vst3Component = host::SavedState::componentStateFromVst3HostState (testing_support::stateOf (*loadWithSettings (halcoryVst3)));
    ASSERT_TRUE (vst3Component.has_value());
    const auto vst3Bank = host::SavedState::parseBankChunk (*vst3Component);
    const auto vst2Bank = host::SavedState::parseBankChunk (testing_support::stateOf (*loadWithSettings (halcoryVst2)));
    ASSERT_TRUE (vst3Bank.has_value() && vst2Bank.has_value());

    EXPECT_EQ (vst3Bank->fxMagic, juce::ByteOrder::bigEndianInt ("FBCh"));
    EXPECT_EQ (vst3Bank->fxId, juce::ByteOrder::bigEndianInt ("Tibu"));
    EXPECT_EQ (vst3Bank->fxVersion, 0x10201u);
    EXPECT_EQ (processorBlob (*vst3Bank), processorBlob (*vst2Bank));
    EXPECT_TRUE (host::SavedState::parseBinaryXml (processorBlob (*vst3Bank))->getStringAttribute ("dbMute") == "1");
}

// A session saved with the VST2 opens in the VST3: the host hands the VST2's bank over as the
// VST3 component's state.
TEST_F (HalcoryVst3, OpensTheStateAVst2HostSaved)
{
    const auto vst2Bank = testing_support::stateOf (*loadWithSettings (halcoryVst2));

    const auto vst3 = load (halcoryVst3);
    const auto hostState = host::SavedState::vst3HostStateWithComponentState (testing_support::stateOf (*vst3), vst2Bank);
    testing_support::loadState (*vst3, hostState);

    for (int index = 0; index < 6; ++index)
        EXPECT_NEAR (vst3->getParameters()[index]->getValue(), settings[index], 1e-6) << index;
}

// The host tool damages a VST2's state where a damaged project would: in the chunk, inside an
// intact bank. A bank rebuilt around another instance's chunk loads as that instance's settings.
TEST_F (HalcoryVst3, Vst2BankRebuiltAroundAChunkLoadsThatChunk)
{
    const auto defaultBank = testing_support::stateOf (*load (halcoryVst2));
    const auto changedBank = host::SavedState::parseBankChunk (testing_support::stateOf (*loadWithSettings (halcoryVst2)));
    ASSERT_TRUE (changedBank.has_value());

    const auto rebuilt = host::SavedState::vst2BankWithChunk (defaultBank, changedBank->chunk);
    const auto reread = host::SavedState::parseBankChunk (rebuilt);
    ASSERT_TRUE (reread.has_value());
    EXPECT_EQ (reread->chunk, changedBank->chunk);
    EXPECT_EQ (reread->byteSize + 8, rebuilt.getSize());
    EXPECT_EQ (reread->trailingData.getSize(), 0u);

    const auto vst2 = load (halcoryVst2);
    testing_support::loadState (*vst2, rebuilt);
    for (int index = 0; index < 6; ++index)
        EXPECT_NEAR (vst2->getParameters()[index]->getValue(), settings[index], 1e-6) << index;
}
