#pragma once

#include "CustomLookAndFeel.h"

namespace halcory
{
// The OUTPUT fader: a cap that travels 276 px over a centre bar that grows from the middle of the
// travel towards the cap, the upper strip above the middle and the lower strip below it. Both are
// placed from the slider's value, not from JUCE's thumb position, at fixed pixels of the 220 x 535
// component. Other styles keep JUCE's own thumb.
class CustomLookAndFeel_MainSlider : public CustomLookAndFeel
{
public:
    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;

    void drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                juce::Slider& slider) override;

private:
    static void drawCentreBar (juce::Graphics& g, double value);
    static void drawCap (juce::Graphics& g, double value);
};
} // namespace halcory
