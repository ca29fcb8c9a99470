#include "CustomLookAndFeel_MainSlider.h"

#include "halcory/window/Pictures.h"

namespace halcory
{
namespace
{
constexpr int barX = 122; // under the cap's centre column
constexpr int barWidth = 10;
constexpr int barStripRows = 150;
constexpr double barShrinkRows = 130; // rows a strip loses from the ends of the travel to the middle
constexpr double barSlidePixels = 5;  // how far a strip slides as it shrinks
constexpr int upperBarTop = 60;       // the upper strip's top at the maximum
constexpr int lowerBarTop = 175;      // the lower strip's top at the middle
constexpr double capTravelPixels = 276;
} // namespace

void CustomLookAndFeel_MainSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                                     juce::Slider::SliderStyle style, juce::Slider& slider)
{
    // No track: the slot is printed on the panel.
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void CustomLookAndFeel_MainSlider::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                                          float sliderPos, float minSliderPos, float maxSliderPos,
                                                          juce::Slider::SliderStyle style, juce::Slider& slider)
{
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    if (style != juce::Slider::LinearVertical)
    {
        juce::LookAndFeel_V2::drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos,
                                                     style, slider);
        return;
    }

    const auto value = slider.getValue();
    drawCentreBar (g, value);
    drawCap (g, value);
}

void CustomLookAndFeel_MainSlider::drawCentreBar (juce::Graphics& g, double value)
{
    if (value > 0.5)
    {
        // Above the middle the upper strip shows its lower rows, from the cap down to the middle.
        const auto fromTop = 2.0 * (1.0 - value);
        const auto hiddenRows = static_cast<int> (barShrinkRows * fromTop);
        const auto top = hiddenRows - static_cast<int> (barSlidePixels * fromTop) + upperBarTop;
        kaver::drawPicturePart (g, picture (Pictures::faderBarUpper), { barX, top, barWidth, barStripRows - hiddenRows },
                                { 0, hiddenRows, barWidth, barStripRows - hiddenRows });
    }
    else
    {
        // Below it the lower strip shows its upper rows, from the middle down to the cap.
        const auto fromBottom = 2.0 * value;
        const auto hiddenRows = static_cast<int> (barShrinkRows * fromBottom);
        const auto top = static_cast<int> (barSlidePixels * fromBottom) + lowerBarTop;
        kaver::drawPicturePart (g, picture (Pictures::faderBarLower), { barX, top, barWidth, barStripRows - hiddenRows },
                                { 0, 0, barWidth, barStripRows - hiddenRows });
    }
}

void CustomLookAndFeel_MainSlider::drawCap (juce::Graphics& g, double value)
{
    const auto top = static_cast<int> (static_cast<float> ((1.0 - value) * capTravelPixels));
    kaver::drawPictureAt (g, picture (Pictures::faderCap), 0, top);
}
} // namespace halcory
