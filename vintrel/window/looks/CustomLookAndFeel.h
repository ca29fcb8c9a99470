#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vintrel
{
// The main amount slider's look, under the name the plug-in has always given it (in Halcory the
// same name is the empty base of every look): a glowing bar riding up and down the tube with a
// rolling glass ball hanging below it. Only the vertical style is drawn from pictures; any other
// style falls back to JUCE's thumb in the colours of setupSquareLookAndFeelColours.
class CustomLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;
    void drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                juce::Slider& slider) override;
};

// The colour scheme that the main slider's look is given before it is attached.
void setupSquareLookAndFeelColours (juce::LookAndFeel& lookAndFeel);
} // namespace vintrel
