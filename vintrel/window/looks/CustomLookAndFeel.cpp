#include "CustomLookAndFeel.h"

#include "vintrel/window/Pictures.h"
#include "shared/gui/CachedPicture.h"

namespace vintrel
{
namespace
{
constexpr int ballFrames = 3;
constexpr int ballX = 132;
constexpr float ballDropBelowBar = 67.0f; // the ball hangs in the bar's clamps
constexpr int pixelsPerBallFrame = 2;     // the ball turns one frame every 2 px of travel
} // namespace

// Goes straight to the thumb, so no track or background is drawn behind it.
void CustomLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                          juce::Slider& slider)
{
    drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
}

void CustomLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                               float minSliderPos, float maxSliderPos,
                                               juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (style != juce::Slider::LinearVertical)
    {
        juce::LookAndFeel_V2::drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos,
                                                     style, slider);
        return;
    }

    const auto thumb = thumbAt (slider, sliderPos, maxSliderPos);
    juce::Graphics::ScopedSaveState outsideWhatIsDrawnElsewhere (g);
    for (const auto& area : leftOut)
        g.excludeClipRegion (area);
    if (g.isClipEmpty())
        return;
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    kaver::drawPicturePart (g, picture (Pictures::rollingBallStrip), thumb.ball, thumb.ballSource);
    kaver::drawPictureAt (g, picture (Pictures::mainSliderBar), thumb.bar.x, thumb.bar.y);
}

CustomLookAndFeel::Thumb CustomLookAndFeel::thumbAt (juce::Slider& slider, float sliderPos, float maxSliderPos) const
{
    const auto bar = picture (Pictures::mainSliderBar);
    const auto ball = picture (Pictures::rollingBallStrip);

    // JUCE's looks give the radius through a non-const call that changes nothing.
    const auto thumbRadius = static_cast<float> (const_cast<CustomLookAndFeel&> (*this).getSliderThumbRadius (slider));
    const auto barHeight = static_cast<float> (bar.getHeight());
    const auto ballSize = ball.getHeight() / ballFrames;

    // The bar's travel: the whole track scaled so that the bar stays inside the slider.
    const auto travel = sliderPos * (maxSliderPos - barHeight - thumbRadius) / (maxSliderPos + thumbRadius);
    const auto frame = (static_cast<int> (travel) / pixelsPerBallFrame) % ballFrames;

    return { { ballX, static_cast<int> (ballDropBelowBar + travel - thumbRadius), ballSize, ballSize },
             { 0, frame * ballSize, ballSize, ballSize },
             { 0, static_cast<int> (travel - thumbRadius) } };
}

// JUCE draws a one-value slider with the place of its value and, as the maximum's, the place of
// 0 (the value it keeps as a two-value slider's maximum), here the bottom of the track.
CustomLookAndFeel::Thumb CustomLookAndFeel::thumbOf (juce::Slider& slider) const
{
    return thumbAt (slider, slider.getPositionOfValue (slider.getValue()), slider.getPositionOfValue (0.0));
}

void setupSquareLookAndFeelColours (juce::LookAndFeel& lookAndFeel)
{
    lookAndFeel.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);
    lookAndFeel.setColour (juce::Slider::thumbColourId, juce::Colour::greyLevel (0.95f));
    lookAndFeel.setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentWhite);
    lookAndFeel.setColour (juce::Slider::trackColourId, juce::Colours::black);
    lookAndFeel.setColour (juce::TextButton::buttonColourId, juce::Colours::white);
    lookAndFeel.setColour (juce::TextButton::textColourOffId, juce::Colours::red);
    // Swaps the two colours set just above for the pressed state: red button, white text.
    // findColour reads what is set at this moment, so these lines must stay last.
    lookAndFeel.setColour (juce::TextButton::buttonOnColourId, lookAndFeel.findColour (juce::TextButton::textColourOffId));
    lookAndFeel.setColour (juce::TextButton::textColourOnId, lookAndFeel.findColour (juce::TextButton::buttonColourId));
}
} // namespace vintrel
