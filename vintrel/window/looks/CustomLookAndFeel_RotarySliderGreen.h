#pragma once

#include "shared/gui/CachedDrawing.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vintrel
{
// The output knob: a grey metal face in a green bezel with a star that makes two full turns over
// the range, its teal glow brightening with the value.
class CustomLookAndFeel_RotarySliderGreen : public juce::LookAndFeel_V4
{
public:
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    kaver::CachedDrawing drawing;
};
} // namespace vintrel
