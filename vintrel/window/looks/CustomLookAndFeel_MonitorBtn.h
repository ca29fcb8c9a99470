#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vintrel
{
// The monitor switch: the lit star shows while monitoring is off, nothing while it is on (the
// reverse frame order of the enable switch).
class CustomLookAndFeel_MonitorBtn : public juce::LookAndFeel_V4
{
public:
    void drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float width, float height,
                      bool ticked, bool isEnabled, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;
};
} // namespace vintrel
