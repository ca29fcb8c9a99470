#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kaver
{
// A picture drawn for the window's own pixels and the same picture drawn at twice the width and
// height, for screens of more than one pixel per unit (a HiDPI display, or a zoomed window).
struct ScaledPicture
{
    juce::Image standard, doubled;

    int getWidth() const noexcept { return standard.getWidth(); }
    int getHeight() const noexcept { return standard.getHeight(); }
};

// The picture with its top-left corner at (x, y), in the component's units. On a screen of one
// pixel per unit this is exactly Graphics::drawImageAt with the standard picture; on a denser one
// the doubled picture fills the same rectangle, pixel for pixel at 200 % and resampled smoothly at
// any other scale (see PictureResampling).
void drawPictureAt (juce::Graphics& g, const ScaledPicture& picture, int x, int y);

// The part `source` of the picture (in the standard picture's pixels) stretched over `target`, as
// Graphics::drawImage does: a frame of a strip, say. The same rule for denser screens.
void drawPicturePart (juce::Graphics& g, const ScaledPicture& picture, juce::Rectangle<int> target,
                      juce::Rectangle<int> source);

// The picture at the context's density, for work that is not a draw (a read-out composed into an
// image of its own): the doubled one above one pixel per unit, where it exists.
const juce::Image& pictureFor (const ScaledPicture& picture, float screenPixelsPerUnit) noexcept;
} // namespace kaver
