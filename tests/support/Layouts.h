#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace testing_support
{
// Both plug-ins take mono to mono and stereo to stereo, and refuse the rest, as a host sees them
// through JUCE's hosting (which, for VST3, answers for disabled buses itself).
inline void expectMonoAndStereoOnly (juce::AudioProcessor& processor)
{
    using Set = juce::AudioChannelSet;
    struct Layout { Set input, output; bool accepted; };
    const Layout layouts[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::mono(), false },
        { Set::mono(), Set::stereo(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };
    for (const auto& layout : layouts)
    {
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (layout.input);
        buses.outputBuses.add (layout.output);
        EXPECT_EQ (processor.checkBusesLayoutSupported (buses), layout.accepted)
            << layout.input.getDescription() << " -> " << layout.output.getDescription();
    }
}
} // namespace testing_support
