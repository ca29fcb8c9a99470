/*
 * Draws the output knob in three layers, the face, the star and the star's glow, with the slider's
 * proportional position setting both the star's angle and the glow's strength.
 */
#include "CustomLookAndFeel_RotarySliderGreen.h"

#include "vintrel/window/Pictures.h"
#include "shared/gui/CachedPicture.h"
#include "shared/gui/PictureResampling.h"

namespace vintrel
{
namespace
{
constexpr float starSweepDegrees = 720.0f;
const juce::Point<float> knobCentre { 47.0f, 47.0f };
constexpr float starLift = -4.0f; // the star sits a little above the face's centre
} // namespace

void CustomLookAndFeel_RotarySliderGreen::drawRotarySlider (juce::Graphics& g, int, int, int width, int height,
                                                            float sliderPosProportional, float, float, juce::Slider& slider)
{
    // What is drawn follows from the height and the position alone, and draw() is given both.
    drawing.draw (g, slider, { width, height }, sliderPosProportional, [height, sliderPosProportional] (juce::Graphics& knob)
    {
        knob.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        const auto face = picture (Pictures::outputKnobFaceStrip);
        const auto faceWidth = face.getWidth();
        kaver::drawPicturePart (knob, face, { 0, 0, faceWidth, faceWidth }, { 0, 0, faceWidth, height });

        const auto angle = juce::degreesToRadians (starSweepDegrees * sliderPosProportional);
        // The lift comes before the rotation, so it turns with the star: at position 0.25 the
        // angle is 180 degrees and the star's offset points 4 px down instead of up.
        const auto starTransform =
            juce::AffineTransform::translation (0.0f, starLift).rotated (angle, knobCentre.x, knobCentre.y);

        // Pixel-sharp where the star stands square (every quarter turn), smooth between.
        kaver::drawPictureTransformed (knob, picture (Pictures::outputKnobStar), starTransform);
        // The glow is laid over the full-strength star: absent at 0, complete at 1.
        knob.setOpacity (sliderPosProportional);
        kaver::drawPictureTransformed (knob, picture (Pictures::outputKnobStarGlow), starTransform);
        knob.setOpacity (1.0f);
    });
}
} // namespace vintrel
