#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kaver
{
// How a picture drawn through a transform (a knob cap that turns, say) is resampled, decided for
// every draw and judged in the screen's pixels:
//
// - Where the transform maps the picture one to one onto the screen's pixel grid (one picture
//   pixel per screen pixel, upright or turned by a multiple of 90 degrees), the picture is drawn
//   pixel-sharp: the transform is made exact and its offset rounded to whole screen pixels (a
//   half pixel rounds up), so no pixel is blended with its neighbours. Upright, that is a plain
//   copy at low quality. Turned by a quarter, a half or three quarters (or mirrored) it is drawn
//   at high quality, which on an exact whole-pixel mapping reads every picture pixel whole;
//   JUCE's low-quality sampler would read the neighbouring pixel there, as it samples at a
//   pixel's corner rather than its centre.
// - Any other transform (any other angle, or a picture that is not 1:1 at the screen's scale)
//   is resampled smoothly at high quality, so turned edges stay clean.
//
// screenPixelsPerUnit is the graphics context's physical scale: 1 on an ordinary screen, 2 at
// 200 %. A picture drawn at twice the resolution for such a screen comes with a transform that
// halves it, and then maps one to one again, so the rule holds at every scale as it stands. The
// offset is rounded in the drawing component's own coordinates, whose origin lies on a whole
// screen pixel wherever a picture can map one to one.
struct PictureResampling
{
    juce::AffineTransform transform;
    juce::Graphics::ResamplingQuality quality;
};

PictureResampling resamplingFor (const juce::AffineTransform& pictureTransform, float screenPixelsPerUnit);

// Draws the picture through the transform, resampled as above. Leaves the context's resampling
// quality low, as every look does.
void drawPictureTransformed (juce::Graphics& g, const juce::Image& picture, const juce::AffineTransform& transform);
} // namespace kaver
