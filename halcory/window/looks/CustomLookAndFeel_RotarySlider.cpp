/*
 * Turns the slider's proportional position into a frame number and passes it to the shared
 * filmstrip drawing, which takes the frame size from the component.
 */
#include "CustomLookAndFeel_RotarySlider.h"

#include "FilmstripFrame.h"
#include "halcory/window/Pictures.h"

namespace halcory
{
namespace
{
constexpr int lastFrame = 49;

// Truncated, so the last frame shows only at exactly 1.
int frameFor (float position) noexcept
{
    // Position 0.5 gives 24.5, so frame 24.
    return static_cast<int> (position * static_cast<float> (lastFrame));
}
} // namespace

void CustomLookAndFeel_RotarySlider::drawRotarySlider (juce::Graphics& g, int, int, int width, int height,
                                                       float sliderPosProportional, float, float, juce::Slider&)
{
    halcory::drawFilmstripFrame (g, picture (Pictures::knobStrip), frameFor (sliderPosProportional), width, height);
}
} // namespace halcory
