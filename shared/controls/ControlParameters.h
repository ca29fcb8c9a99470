#pragma once

#include "Control.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace kaver
{
// Adds one parameter per control, in table order: a switch as juce::AudioParameterBool, a
// continuous control as juce::AudioParameterFloat, each made as shared/Parameters.h makes them.
void addParameters (juce::AudioProcessor& processor, ControlTable table);

// The processor's parameter with this identifier, or null.
juce::AudioProcessorParameterWithID* findParameterWithId (juce::AudioProcessor& processor, const char* id);

// The processor's parameter for a control of its table, of the class the control's kind makes.
template <typename Parameter> Parameter& parameterFor (juce::AudioProcessor& processor, const Control& control)
{
    auto* parameter = dynamic_cast<Parameter*> (findParameterWithId (processor, control.id));
    jassert (parameter != nullptr); // a control of the processor's own table
    return *parameter;
}
} // namespace kaver
