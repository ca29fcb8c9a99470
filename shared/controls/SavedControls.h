#pragma once

#include "Control.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace kaver
{
// How a plug-in reads its saved switches back and whom loading tells. Each plug-in keeps the rules
// its saved sessions were written under; everything else about loading is the same for both.
struct LoadingRules
{
    enum class SwitchOn
    {
        fromHalf,   // 0.5 and above is on, as the parameter itself reads a value
        whenNotZero // any number but 0 is on
    };

    enum class TellHost
    {
        everyControl, // every control is set again and the host hears of each
        changesOnly   // only controls whose value changes are set, so a reload tells the host nothing
    };

    SwitchOn switchOn;
    TellHost tellHost;
};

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
