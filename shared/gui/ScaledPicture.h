#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kaver
{
// A picture drawn for the window's own pixels and the same picture drawn at twice the width and
// height, for screens of more than one pixel per unit (a HiDPI display, or a zoomed window). An
// embedded doubled picture is decoded at its first use, so a window on an ordinary screen never
// decodes one.
class ScaledPicture
{
public:
    ScaledPicture() = default;
    ScaledPicture (juce::Image standardPicture, juce::Image doubledPicture)
        : standard (std::move (standardPicture)), doubled (std::move (doubledPicture))
    {
    }
    ScaledPicture (juce::Image standardPicture, const unsigned char* doubledPng, int doubledPngSize)
        : standard (std::move (standardPicture)), doubledData (doubledPng), doubledSize (doubledPngSize)
    {
    }

    const juce::Image& getStandard() const noexcept { return standard; }

    // Invalid where there is no doubled picture.
    juce::Image getDoubled() const;

    int getWidth() const noexcept { return standard.getWidth(); }
    int getHeight() const noexcept { return standard.getHeight(); }
    juce::Rectangle<int> getBounds() const noexcept { return standard.getBounds(); }

private:
    juce::Image standard, doubled;
    const unsigned char* doubledData = nullptr;
    int doubledSize = 0;
};

// The picture at the context's density: the doubled one above one pixel per unit, where it exists.
juce::Image pictureFor (const ScaledPicture& picture, float screenPixelsPerUnit);

// The picture with its top-left corner at (x, y), in the component's units. On a screen of one
// pixel per unit this is exactly Graphics::drawImageAt with the standard picture; on a denser one
// the doubled picture fills the same rectangle, pixel for pixel at 200 % and resampled smoothly at
// any other scale (see PictureResampling).
void drawPictureAt (juce::Graphics& g, const ScaledPicture& picture, int x, int y);

// The part `source` of the picture (in the standard picture's pixels) stretched over `target`, as
// Graphics::drawImage does: a frame of a strip, say. The same rule for denser screens.
void drawPicturePart (juce::Graphics& g, const ScaledPicture& picture, juce::Rectangle<int> target,
                      juce::Rectangle<int> source);

// The picture through a transform (a knob cap that turns), as drawPictureTransformed draws one
// picture: on a denser screen the doubled picture, halved first.
void drawPictureTransformed (juce::Graphics& g, const ScaledPicture& picture, const juce::AffineTransform& transform);

// The picture tiled over the context's clip, one tile's corner at the anchor, as
// Graphics::setTiledImageFill and fillAll do; on a denser screen tiles of the doubled picture.
void fillWithTiledPicture (juce::Graphics& g, const ScaledPicture& picture, int anchorX, int anchorY);
} // namespace kaver
