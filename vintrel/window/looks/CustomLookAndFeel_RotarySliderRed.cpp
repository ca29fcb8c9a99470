/*
 * Draws the warmth knob from the bottom up, with the slider's proportional position setting the
 * strength of the glow ring and the angle of the cap, while face and bezel stay the same.
 */
#include "CustomLookAndFeel_RotarySliderRed.h"

#include "vintrel/window/Pictures.h"
#include "shared/gui/CachedPicture.h"
#include "shared/gui/PictureResampling.h"

namespace vintrel
{
namespace
{
// The strip's height is divided by this to get one square frame; only the topmost frame is drawn.
constexpr int faceFrames = 4;
constexpr float capSweepDegrees = 270.0f;
const juce::Point<float> knobCentre { 47.0f, 47.0f };
// The upright cap's top left corner. The cap is moved here first and then turned about knobCentre,
// by 135 degrees at position 0.5.
const juce::Point<float> capOrigin { 15.5f, 19.0f };
} // namespace

void CustomLookAndFeel_RotarySliderRed::drawRotarySlider (juce::Graphics& g, int, int, int width, int height,
                                                          float sliderPosProportional, float, float, juce::Slider& slider)
{
    drawing.draw (g, slider, { width, height }, sliderPosProportional, [sliderPosProportional] (juce::Graphics& knob)
    {
        knob.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        const auto face = picture (Pictures::warmthKnobFaceStrip);
        const auto faceSize = face.getHeight() / faceFrames;
        kaver::drawPicturePart (knob, face, { 2, 2, faceSize, faceSize }, { 0, 0, faceSize, faceSize });

        knob.setOpacity (sliderPosProportional);
        kaver::drawPictureAt (knob, picture (Pictures::warmthKnobGlowRing), 7, 9);
        // Without this the cap and the bezel would fade with the ring, and vanish at position 0.
        knob.setOpacity (1.0f);

        // Pixel-sharp where the cap stands square, smooth while it is turned.
        const auto angle = juce::degreesToRadians (capSweepDegrees * sliderPosProportional);
        kaver::drawPictureTransformed (knob, picture (Pictures::warmthKnobCap),
                                       juce::AffineTransform::translation (capOrigin).rotated (angle, knobCentre.x,
                                                                                               knobCentre.y));

        kaver::drawPictureAt (knob, picture (Pictures::warmthKnobBezel), 0, 0);
    });
}
} // namespace vintrel
