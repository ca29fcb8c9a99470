#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <vector>

namespace testing_support
{
struct DeclaredParameter
{
    const char* id;
    const char* name;
    float defaultValue;
};

// The processor's parameters in order, each with its identifier, name and default, the version
// hint 0, automatable and without a unit label.
inline void expectParameters (juce::AudioProcessor& processor, const std::vector<DeclaredParameter>& expected)
{
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (static_cast<size_t> (parameters.size()), expected.size());
    for (size_t index = 0; index < expected.size(); ++index)
    {
        const auto* parameter = dynamic_cast<const juce::RangedAudioParameter*> (parameters[static_cast<int> (index)]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->paramID, expected[index].id);
        EXPECT_EQ (parameter->getName (100), expected[index].name);
        // JUCE snaps before normalising, so a default may sit one float step off its literal.
        EXPECT_FLOAT_EQ (parameter->getDefaultValue(), expected[index].defaultValue);
        EXPECT_FLOAT_EQ (parameter->getValue(), expected[index].defaultValue);
        EXPECT_EQ (parameter->getVersionHint(), 0);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_TRUE (parameter->getLabel().isEmpty());
    }
}
} // namespace testing_support
