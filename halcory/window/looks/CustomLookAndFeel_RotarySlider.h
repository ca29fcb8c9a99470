#pragma once

#include "CustomLookAndFeel.h"

namespace halcory
{
// The PreAmp and NoiseSens knob: one of 50 frames of a 58 x 59 filmstrip, minimum first.
class CustomLookAndFeel_RotarySlider : public CustomLookAndFeel
{
public:
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
};
} // namespace halcory
