#pragma once

#include "Control.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace kaver
{
// One attribute per control, in table order: a switch as "1" or "0", a continuous control as its
// single-precision value widened to double.
void writeControls (juce::XmlElement& settings, juce::AudioProcessor& processor, ControlTable table);

// Each control from its attribute, read as a number the lenient way JUCE reads numbers (0 where the
// text has no digits). A missing attribute or one that reads as not-a-number ("nan") stands for the
// control's current value: a NaN would otherwise reach the engine and silence it for good. Any
// other number is limited to the control's range (an infinite one too, such as "1e999").
void loadControls (const juce::XmlElement& settings, juce::AudioProcessor& processor, ControlTable table,
                   LoadingRules rules);
} // namespace kaver
