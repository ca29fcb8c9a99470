#pragma once

// What both plug-ins' processors do alike, written once as a typed test and instantiated by each
// plug-in's tests with its processor. A plug-in describes its differences in a specialisation of
// PluginProcessorTraits:
//
//   name                   the processor's name
//   freshSettingsXml       the settings text a new instance saves
//   changedSettingsXml     the settings text it saves after moveEveryControl
//   moveEveryControl(p)    every parameter away from its default, every saved display flag set
//   play(p)                prepares stereo and plays until the engine and the window's indicators
//                          have moved (asserting that they have)
//   Snapshot, snapshotOf(p) what the engine and the values it publishes hold, comparable with ==
//   signal<Sample>(channels, samples, offset)   audio that drives the engine
//   prepareForSignal(p)    prepares stereo at 44.1 kHz in blocks of 300 and sets some controls
#include "support/PassThrough.h"
#include "support/StateBlobs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

template <typename Processor>
struct PluginProcessorTraits;

namespace testing_support
{
template <typename Processor>
class PluginProcessorBehaviour : public ::testing::Test
{
protected:
    static void setParameter (Processor& processor, int index, float value)
    {
        processor.getParameters()[index]->setValueNotifyingHost (value);
    }
};

TYPED_TEST_SUITE_P (PluginProcessorBehaviour);

TYPED_TEST_P (PluginProcessorBehaviour, IsNamedAfterItsProduct)
{
    EXPECT_EQ (TypeParam().getName(), PluginProcessorTraits<TypeParam>::name);
}

// What hosts store: the fresh state and one with every control moved, byte for byte.
TYPED_TEST_P (PluginProcessorBehaviour, SavesTheseBytesFreshAndWithEveryControlMoved)
{
    TypeParam processor;
    expectBinaryXml (stateOf (processor), PluginProcessorTraits<TypeParam>::freshSettingsXml);
    PluginProcessorTraits<TypeParam>::moveEveryControl (processor);
    expectBinaryXml (stateOf (processor), PluginProcessorTraits<TypeParam>::changedSettingsXml);
}

// The root tag matches in any case, the attributes only by their exact names: every other
// parameter's attribute comes in capitals and is not found.
TYPED_TEST_P (PluginProcessorBehaviour, LoadingFindsTheRootTagInAnyCaseButAttributesOnlyByExactName)
{
    TypeParam processor;
    const auto& parameters = processor.getParameters();
    juce::String attributes;
    std::vector<float> expected;
    for (int index = 0; index < parameters.size(); ++index)
    {
        const auto& parameter = dynamic_cast<const juce::RangedAudioParameter&> (*parameters[index]);
        const auto current = parameter.getValue();
        const auto other = dynamic_cast<const juce::AudioParameterBool*> (&parameter) != nullptr
                             ? 1.0f - current
                             : (current == 0.25f ? 0.5f : 0.25f);
        const auto exactName = index % 2 == 0;
        attributes << " " << (exactName ? parameter.paramID : parameter.paramID.toUpperCase()) << "=\""
                   << juce::String (other) << "\"";
        expected.push_back (exactName ? other : current);
    }

    loadState (processor, binaryXml ("<mypluginsettings" + attributes + "/>"));

    for (int index = 0; index < parameters.size(); ++index)
        EXPECT_FLOAT_EQ (parameters[index]->getValue(), expected[static_cast<size_t> (index)])
            << parameters[index]->getName (100);
}

// A blob that is not our settings changes nothing and tells the host nothing. The processor has
// every control moved; each blob would, if read, bring back the fresh values.
TYPED_TEST_P (PluginProcessorBehaviour, IgnoresStateThatIsNotOurs)
{
    const juce::String valid (PluginProcessorTraits<TypeParam>::freshSettingsXml);
    auto wrongMagic = binaryXml (valid);
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    struct Case
    {
        const char* what;
        juce::MemoryBlock blob;
    };
    const Case cases[] = {
        { "empty", {} },
        { "header only", juce::MemoryBlock ("VC2!\x05\0\0\0", 8) },
        { "wrong magic", wrongMagic },
        { "zero length", binaryXml (valid, 0) },
        { "negative length", binaryXml (valid, -5) },
        { "not XML", binaryXml ("this is not xml") },
        { "another root", binaryXml (valid.replace ("MYPLUGINSETTINGS", "OTHERSETTINGS")) },
        { "plain text", juce::MemoryBlock ("dbMain=0.9", 10) },
    };

    for (const auto& c : cases)
    {
        TypeParam processor;
        PluginProcessorTraits<TypeParam>::moveEveryControl (processor);
        const auto before = stateOf (processor);
        ScopedChangeCounter counter (processor);
        loadState (processor, c.blob);

        EXPECT_EQ (stateOf (processor), before) << c.what;
        EXPECT_TRUE (counter.changed.isEmpty()) << c.what;
    }
}

TYPED_TEST_P (PluginProcessorBehaviour, SinglePrecisionPathEqualsTheDoublePathRoundedToFloat)
{
    using Plugin = PluginProcessorTraits<TypeParam>;
    TypeParam viaFloat, viaDouble;
    Plugin::prepareForSignal (viaFloat);
    Plugin::prepareForSignal (viaDouble);

    juce::MidiBuffer midi;
    for (int block = 0; block < 100; ++block)
    {
        auto floats = Plugin::template signal<float> (2, 300, block * 300);
        juce::AudioBuffer<double> doubles;
        doubles.makeCopyOf (floats);

        viaFloat.processBlock (floats, midi);
        viaDouble.processBlock (doubles, midi);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 300; ++i)
                ASSERT_EQ (floats.getSample (channel, i), static_cast<float> (doubles.getSample (channel, i)))
                    << "block " << block << ", channel " << channel << ", sample " << i;
    }
}

TYPED_TEST_P (PluginProcessorBehaviour, EnableOffAndHostBypassLeaveTheAudioAndTheEngineUntouched)
{
    using Plugin = PluginProcessorTraits<TypeParam>;
    for (const bool viaBypass : { false, true })
    {
        SCOPED_TRACE (viaBypass ? "host bypass" : "Enable off");
        TypeParam processor;
        Plugin::play (processor);
        const auto before = Plugin::snapshotOf (processor);

        if (! viaBypass)
            TestFixture::setParameter (processor, 0, 0.0f); // "dbEnable" comes first in both

        EXPECT_TRUE (passesUntouched (processor, Plugin::template signal<float> (2, 256, 256),
                                      Plugin::template signal<double> (2, 256, 256), viaBypass));
        EXPECT_TRUE (Plugin::snapshotOf (processor) == before);
    }
}

// Blocks that hold no audio may touch neither the audio, nor the engine, nor what it publishes.
TYPED_TEST_P (PluginProcessorBehaviour, BlocksWithoutAudioChangeNothing)
{
    using Plugin = PluginProcessorTraits<TypeParam>;
    TypeParam processor;
    Plugin::play (processor);

    for (const auto& block : blocksWithoutAudio())
    {
        const auto before = Plugin::snapshotOf (processor);
        EXPECT_TRUE (passesUntouched (processor, Plugin::template signal<float> (block.numChannels, block.numSamples),
                                      Plugin::template signal<double> (block.numChannels, block.numSamples), false))
            << block.what;
        EXPECT_TRUE (Plugin::snapshotOf (processor) == before) << block.what;
    }
}

REGISTER_TYPED_TEST_SUITE_P (PluginProcessorBehaviour, IsNamedAfterItsProduct,
                             SavesTheseBytesFreshAndWithEveryControlMoved,
                             LoadingFindsTheRootTagInAnyCaseButAttributesOnlyByExactName, IgnoresStateThatIsNotOurs,
                             SinglePrecisionPathEqualsTheDoublePathRoundedToFloat,
                             EnableOffAndHostBypassLeaveTheAudioAndTheEngineUntouched, BlocksWithoutAudioChangeNothing);
} // namespace testing_support
