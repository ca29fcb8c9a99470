#pragma once

#include "shared/gui/PictureResampling.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <optional>

namespace vintrel
{
// Layers of the window that stand still between changes of what the window shows, kept as one
// image of the screen's pixels: drawn afresh when the screen's density or the shown state (Key)
// changes, and otherwise placed whole, one image pixel per screen pixel. Used above one pixel per
// unit, where compositing the layers once instead of at every paint changes no more than the
// rounding of their blend.
template <typename Key>
class StillLayer
{
public:
    template <typename PaintLayers>
    void draw (juce::Graphics& g, float density, const Key& shown, juce::Rectangle<int> window, PaintLayers&& paintLayers)
    {
        if (! key.has_value() || ! (*key == shown) || density != imageDensity)
        {
            const auto width = static_cast<int> (std::ceil (static_cast<float> (window.getWidth()) * density));
            const auto height = static_cast<int> (std::ceil (static_cast<float> (window.getHeight()) * density));
            if (image.getWidth() != width || image.getHeight() != height)
                image = juce::Image (juce::Image::ARGB, width, height, true);
            else
                image.clear (image.getBounds());

            juce::Graphics layer (image);
            layer.addTransform (juce::AffineTransform::scale (density));
            layer.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            paintLayers (layer);
            key = shown;
            imageDensity = density;
        }
        kaver::drawPictureTransformed (g, image, juce::AffineTransform::scale (1.0f / density));
    }

private:
    juce::Image image;
    float imageDensity = 0.0f;
    std::optional<Key> key;
};
} // namespace vintrel
