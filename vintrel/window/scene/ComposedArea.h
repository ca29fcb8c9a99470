#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

namespace vintrel
{
// One area of the window composed layer by layer into an image at the screen's density (one
// pixel per window unit, or two: the doubled pictures'), and then placed with one draw. The pictures are blended
// with the renderer's own arithmetic (PixelBlending), four pixels at a time and row by row (every
// layer of a row while the row is in the cache), so the image holds exactly what JUCE would have
// drawn into it, at a fraction of the renderer's cost per pixel; a dense screen's animated areas
// are made this way at every tick.
class ComposedArea
{
public:
    // Starts afresh over `area` of the window (in window units), every pixel transparent black,
    // at 1 or 2 pixels per unit.
    void begin (juce::Rectangle<int> area, int pixelsPerUnit);

    // A picture at the area's pixels per unit, its top-left corner at `position` (window units).
    void blend (const juce::Image& layer, juce::Point<int> position, std::uint8_t opacity = 255);

    // A picture at the area's pixels per unit repeated over the whole area, one tile's corner at
    // `anchor`.
    void blendTiled (const juce::Image& tile, juce::Point<int> anchor);

    // Anything else, drawn by the renderer in window units over the layers so far, clipped to the
    // area.
    template <typename Paint>
    void draw (Paint&& paint)
    {
        composePendingLayers (false);
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::translation (static_cast<float> (-area.getX()), static_cast<float> (-area.getY()))
                            .scaled (static_cast<float> (pixelsPerUnit)));
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        paint (g);
    }

    // The area placed in a window's context, scaled to the context's density.
    void placeInto (juce::Graphics& g);

private:
    struct Layer
    {
        juce::Image picture; // ARGB
        juce::Point<int> at; // in the image's pixels
        bool tiled;
        std::uint8_t opacity;
    };

    const juce::Image& asArgb (const juce::Image& picture);
    // Blends the layers not yet blended into the image, clearing it first after begin; with
    // `keepOpaqueCopy`, also copies each finished row into `opaque` and tells whether every pixel
    // came out opaque.
    bool composePendingLayers (bool keepOpaqueCopy);

    juce::Image image, opaque, convertedLayer, convertedFrom;
    juce::Rectangle<int> area;
    int pixelsPerUnit = 2;
    std::vector<Layer> pending;
    bool clearFirst = false;
};
} // namespace vintrel
