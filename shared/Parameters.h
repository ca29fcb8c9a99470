#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace kaver
{
// Every identifier carries the version hint 0.
constexpr int parameterVersionHint = 0;

// A continuous control, 0 ... 1. The three-number constructor fixes the value texts at two
// decimals; the finer range set afterwards lets hosts and the editor move in steps of 0.001.
inline std::unique_ptr<juce::AudioParameterFloat> makeFloatParameter (const juce::String& identifier,
                                                                      const juce::String& name, float defaultValue)
{
    auto parameter = std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { identifier, parameterVersionHint },
                                                                  name, 0.0f, 1.0f, defaultValue);
    parameter->range = juce::NormalisableRange<float> (0.0f, 1.0f, 0.001f);
    return parameter;
}

inline std::unique_ptr<juce::AudioParameterBool> makeBoolParameter (const juce::String& identifier,
                                                                    const juce::String& name, bool defaultValue)
{
    return std::make_unique<juce::AudioParameterBool> (juce::ParameterID { identifier, parameterVersionHint }, name,
                                                       defaultValue);
}
// A switch is on when its value is at least 0.5.
inline bool isOn (const juce::AudioParameterBool& parameter) noexcept
{
    return parameter.get();
}

} // namespace kaver
