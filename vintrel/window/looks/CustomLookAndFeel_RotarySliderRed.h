#pragma once

#include "shared/gui/CachedDrawing.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vintrel
{
// The warmth knob: a copper face, a red ring of light that brightens with the value, the WARMTH
// cap turning through 270 degrees, and the red bezel on top.
class CustomLookAndFeel_RotarySliderRed : public juce::LookAndFeel_V4
{
public:
    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    kaver::CachedDrawing drawing;
};
} // namespace vintrel
