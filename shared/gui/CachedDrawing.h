#pragma once

#include "PictureResampling.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace kaver
{
// A control's drawing that changes only with its value and size. Above one pixel per unit it is
// kept as an image of the screen's pixels and placed whole while value, size and density stay,
// so a turned knob is resampled once rather than at every repaint of the window around it; the
// kept image and the drawing differ by no more than the rounding of their blend. At one pixel per
// unit the drawing is made directly, as always.
class CachedDrawing
{
public:
    // `paint` draws into the context it is given, in the control's own units.
    template <typename Paint>
    void draw (juce::Graphics& g, juce::Rectangle<int> area, float value, Paint&& paint)
    {
        const auto density = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (density <= 1.0f)
        {
            paint (g);
            return;
        }

        if (image.isNull() || value != keptValue || area != keptArea || density != keptDensity)
        {
            image = juce::Image (juce::Image::ARGB, static_cast<int> (std::ceil (static_cast<float> (area.getWidth()) * density)),
                                 static_cast<int> (std::ceil (static_cast<float> (area.getHeight()) * density)), true);
            juce::Graphics kept (image);
            kept.addTransform (juce::AffineTransform::translation (static_cast<float> (-area.getX()), static_cast<float> (-area.getY()))
                                   .scaled (density));
            kept.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            paint (kept);
            keptValue = value;
            keptArea = area;
            keptDensity = density;
        }
        drawPictureTransformed (g, image, juce::AffineTransform::scale (1.0f / density).translated (area.getPosition().toFloat()));
    }

private:
    juce::Image image;
    float keptValue = 0.0f, keptDensity = 0.0f;
    juce::Rectangle<int> keptArea;
};
} // namespace kaver
