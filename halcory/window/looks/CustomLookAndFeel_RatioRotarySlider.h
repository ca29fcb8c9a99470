#pragma once

#include "CustomLookAndFeel.h"

namespace halcory
{
// The RATIO knob: one of 48 frames of a 30 x 30 filmstrip that is stored maximum first, so the
// frame runs backwards as the value rises and the arrow turns clockwise.
class CustomLookAndFeel_RatioRotarySlider : public CustomLookAndFeel
{
public:
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
};
} // namespace halcory
