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
    // Where the vertical slider's ball (one frame of its strip) and bar stand, in the slider's
    // units, at its value.
    struct Thumb
    {
        juce::Rectangle<int> ball;       // where the frame goes
        juce::Rectangle<int> ballSource; // the frame within the strip, in its units
        juce::Point<int> bar;
    };
    Thumb thumbOf (juce::Slider& slider) const;

    // An area (in the slider's units) where something else draws the ball and bar, as the
    // window's moving scene composes them over what moves beneath; the look leaves it out.
    void leaveOut (juce::RectangleList<int> drawnElsewhere) { leftOut = std::move (drawnElsewhere); }

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;
    void drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                juce::Slider& slider) override;

private:
    Thumb thumbAt (juce::Slider& slider, float sliderPos, float maxSliderPos) const;

    juce::RectangleList<int> leftOut;
};

// The colour scheme that the main slider's look is given before it is attached.
void setupSquareLookAndFeelColours (juce::LookAndFeel& lookAndFeel);
} // namespace vintrel
