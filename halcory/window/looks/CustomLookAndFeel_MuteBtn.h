#pragma once

#include "CustomLookAndFeel.h"

namespace halcory
{
// The MUTE key: the lit face over the whole 133 x 133 button when on; nothing when off, so the
// unlit key printed on the panel shows through.
class CustomLookAndFeel_MuteBtn : public CustomLookAndFeel
{
public:
    void drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float width, float height,
                      bool ticked, bool isEnabled, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;
};
} // namespace halcory
