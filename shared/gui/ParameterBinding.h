#pragma once

#include "shared/ApproximatelyEqual.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The editors bind a control to its parameter by name: the control's component name is the
// parameter's name. These are the steps both editors take to find a parameter and to hand the
// user's changes to the host.
namespace kaver::binding
{
constexpr int maxNameLength = 100;

// The first of the processor's parameters, in list order, with this name; null if none.
inline juce::AudioProcessorParameter* findParameterNamed (juce::AudioProcessor& processor, const juce::String& name)
{
    for (auto* parameter : processor.getParameters())
        if (parameter->getName (maxNameLength) == name)
            return parameter;
    return nullptr;
}

// A slider's value, in single precision, unless the parameter already has it: a value the timer
// has just pulled from the host does not go back to it.
inline void sendSliderValue (juce::AudioParameterFloat& parameter, double sliderValue)
{
    const auto value = static_cast<float> (sliderValue);
    if (! approximatelyEqual (value, parameter.get()))
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

// A switch's new state as one gesture; the change itself only if the parameter differs.
inline void sendSwitchState (juce::AudioParameterBool& parameter, bool on)
{
    parameter.beginChangeGesture();
    if (parameter.get() != on)
        parameter.setValueNotifyingHost (on ? 1.0f : 0.0f);
    parameter.endChangeGesture();
}
} // namespace kaver::binding
