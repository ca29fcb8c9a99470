#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <string>

namespace testing_support
{
// Two renders of the same input hold the same bits in every sample of every channel.
inline void expectSameAudio (const juce::AudioBuffer<double>& actual, const juce::AudioBuffer<double>& expected,
                             const std::string& what)
{
    ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels()) << what;
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples()) << what;
    for (int channel = 0; channel < expected.getNumChannels(); ++channel)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_EQ (actual.getSample (channel, i), expected.getSample (channel, i))
                << what << ", channel " << channel << ", sample " << i;
}
} // namespace testing_support
