#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace halcory
{
// The root of every Halcory look, the kit's button looks included. It adds nothing; each look
// below it overrides the one drawing call its control needs.
class CustomLookAndFeel : public juce::LookAndFeel_V4
{
};
} // namespace halcory
