#pragma once

#include "shared/gui/PictureResampling.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace vintrel
{
// Layers of the window that stand still between changes of what the window shows, kept as one
// image of the whole window at the screen's density (1 or 2 pixels per unit): drawn afresh when
// the shown state (Key) or the density changes, and otherwise placed whole or blended into a
// composed area. Compositing the layers once instead of at every paint changes no more than the
// rounding of their blend.
template <typename Key>
class StillLayer
{
public:
    template <typename PaintLayers>
    void update (const Key& shown, juce::Rectangle<int> window, int newPixelsPerUnit, PaintLayers&& paintLayers)
    {
        if (key.has_value() && *key == shown && pixelsPerUnit == newPixelsPerUnit)
            return;

        pixelsPerUnit = newPixelsPerUnit;
        const auto width = window.getWidth() * pixelsPerUnit;
        const auto height = window.getHeight() * pixelsPerUnit;
        if (image.getWidth() != width || image.getHeight() != height)
            image = juce::Image (juce::Image::ARGB, width, height, true);
        else
            image.clear (image.getBounds());

        juce::Graphics layer (image);
        layer.addTransform (juce::AffineTransform::scale (static_cast<float> (pixelsPerUnit)));
        layer.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        paintLayers (layer);
        key = shown;
    }

    // The whole window at the density of the last update.
    const juce::Image& getImage() const noexcept { return image; }

    // Placed in a window's context, scaled to the context's density.
    void placeInto (juce::Graphics& g) const
    {
        kaver::drawPictureTransformed (g, image, juce::AffineTransform::scale (1.0f / static_cast<float> (pixelsPerUnit)));
    }

private:
    juce::Image image;
    std::optional<Key> key;
    int pixelsPerUnit = 1;
};
} // namespace vintrel
