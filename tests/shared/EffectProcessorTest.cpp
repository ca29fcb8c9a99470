/*
 * Runs the shared effect base through a minimal effect that halves its input, so what is checked
 * comes from the base and not from any real signal processing. The effect implements just the
 * double-precision block; float blocks enter through the inherited overload, which hands them to
 * that double path. For this, prepareToPlay has to come first, as it passes the block size on to
 * prepareSinglePrecision. The remaining tests question an unprepared instance about its programs,
 * buses and layouts.
 */
#include "support/AllocationCounter.h"
#include "support/Programs.h"

#include "shared/processing/EffectProcessor.h"

#include <gtest/gtest.h>

namespace
{
// The smallest effect on the shared base: it halves the signal in double precision.
class HalvingEffect : public kaver::EffectProcessor
{
public:
    HalvingEffect() : kaver::EffectProcessor ({ "Halving", "1.0.0" }, {}, {}) {}

    const juce::String getName() const override { return "Halving"; }
    // The sample rate is ignored because a fixed gain does not depend on it; the block size is
    // what the float path needs.
    void prepareToPlay (double, int samplesPerBlock) override { prepareSinglePrecision (samplesPerBlock); }

    using kaver::EffectProcessor::processBlock;
    // Declaring this overload would hide the base's float one; the using-declaration above keeps
    // it callable on a HalvingEffect.
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&) override
    {
        // Returns before any write access to the buffer, since such access could drop its cleared
        // flag.
        if (leaveUntouched)
            return;
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.applyGain (channel, 0, buffer.getNumSamples(), 0.5);
    }

    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    bool leaveUntouched = false;
};
} // namespace

TEST (EffectProcessor, AnswersLikeAnEffectWithOneDefaultProgram)
{
    HalvingEffect effect;
    testing_support::expectOneDefaultProgram (effect);
    EXPECT_EQ (effect.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (effect.acceptsMidi());
    EXPECT_FALSE (effect.producesMidi());
    EXPECT_FALSE (effect.isMidiEffect());
    EXPECT_TRUE (effect.supportsDoublePrecisionProcessing());
    EXPECT_TRUE (effect.hasEditor());
}

TEST (EffectProcessor, HasStereoInputAndOutputBusesByDefault)
{
    HalvingEffect effect;
    EXPECT_EQ (effect.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (effect.getMainBusNumOutputChannels(), 2);
    EXPECT_EQ (effect.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (effect.getBus (false, 0)->getName(), "Output");
    EXPECT_TRUE (effect.getBus (true, 0)->isEnabled());
    EXPECT_TRUE (effect.getBus (false, 0)->isEnabled());
}

TEST (EffectProcessor, AcceptsOnlyMatchingMonoOrStereoLayouts)
{
    using Set = juce::AudioChannelSet;
    // Equal layouts are not enough: 5.1 to 5.1 is refused, as is a disabled bus on either side.
    struct Case { Set input, output; bool accepted; };
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::mono(), Set::stereo(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::disabled(), false },
    };

    HalvingEffect effect;
    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        EXPECT_EQ (effect.checkBusesLayoutSupported (layout), c.accepted)
            << c.input.getDescription() << " -> " << c.output.getDescription();
    }
}

TEST (EffectProcessor, SinglePrecisionRunsThroughTheDoublePathWithoutAllocating)
{
    SKIP_UNLESS_ALLOCATIONS_ARE_COUNTED();
    HalvingEffect effect;
    effect.prepareToPlay (48000, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;

    // Counting starts once the effect is prepared and the buffers exist, so it covers the sample
    // writes, both blocks and the shrinking between them.
    ScopedAllocationCounter counter;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 256; ++i)
            buffer.setSample (channel, i, 0.25f * static_cast<float> (i % 7));
    effect.processBlock (buffer, midi);
    // Shortens the buffer to 100 samples in place: the content is kept and the last argument
    // avoids a reallocation. The second block is thus shorter than the 256 prepared for.
    buffer.setSize (2, 100, true, false, true);
    effect.processBlock (buffer, midi);
    EXPECT_EQ (counter.count(), 0);
    // Sample 6 starts as 0.25 * 6 = 1.5 and is halved by both blocks to 0.375, which float holds
    // exactly.
    EXPECT_EQ (buffer.getSample (1, 6), 0.25f * 6 * 0.25f);
}

TEST (EffectProcessor, AClearedBlockTheDoublePathLeavesAloneStaysFlaggedCleared)
{
    HalvingEffect effect;
    effect.prepareToPlay (48000, 64);
    effect.leaveUntouched = true;
    juce::AudioBuffer<float> buffer (2, 64);
    // Sets the flag that the last line checks; a float path that wrote its result back regardless
    // would lose it.
    buffer.clear();
    juce::MidiBuffer midi;
    effect.processBlock (buffer, midi);
    EXPECT_TRUE (buffer.hasBeenCleared());
}
