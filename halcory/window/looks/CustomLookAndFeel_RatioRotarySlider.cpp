#include "CustomLookAndFeel_RatioRotarySlider.h"

#include "FilmstripFrame.h"
#include "halcory/window/Pictures.h"

namespace halcory
{
namespace
{
constexpr int lastFrame = 47;

// The strip runs from the maximum down: the last frame at 0, the first at 1.
int frameFor (float position) noexcept
{
    return lastFrame - static_cast<int> (position * static_cast<float> (lastFrame));
}
} // namespace

void CustomLookAndFeel_RatioRotarySlider::drawRotarySlider (juce::Graphics& g, int, int, int width, int height,
                                                            float sliderPosProportional, float, float, juce::Slider&)
{
    halcory::drawFilmstripFrame (g, picture (Pictures::ratioKnobStrip), frameFor (sliderPosProportional), width,
                                 height);
}
} // namespace halcory
