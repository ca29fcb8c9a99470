#pragma once

#include "PictureResampling.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace kaver
{
// A control's drawing that changes only with its value and size. Above one pixel per unit it is
// kept as an image of the screen's pixels and placed whole while value, size, density and the
// control's place on the pixel grid stay, so a turned knob is resampled once rather than at every
// repaint of the window around it. The image is drawn with the screen's own offset within a pixel
// (a control at 14 units lies on a half pixel at 125 %) and placed on whole pixels, so that it
// holds the pixels the drawing makes on the screen. At one pixel per unit the drawing is made
// directly, as always.
class CachedDrawing
{
public:
    // `paint` draws into the context it is given, in the control's own units; `area` is in them too.
    template <typename Paint>
    void draw (juce::Graphics& g, const juce::Component& control, juce::Rectangle<int> area, float value, Paint&& paint)
    {
        const auto density = g.getInternalContext().getPhysicalPixelScaleFactor();
        if (density <= 1.0f)
        {
            paint (g);
            return;
        }

        const auto phase = offsetWithinAPixel (control, area.getPosition().toFloat(), density);
        if (image.isNull() || value != keptValue || area != keptArea || density != keptDensity || phase != keptPhase)
        {
            image = juce::Image (
                juce::Image::ARGB,
                static_cast<int> (std::ceil (static_cast<float> (area.getWidth()) * density + phase.x)),
                static_cast<int> (std::ceil (static_cast<float> (area.getHeight()) * density + phase.y)), true);
            juce::Graphics kept (image);
            kept.addTransform (juce::AffineTransform::translation (static_cast<float> (-area.getX()),
                                                                   static_cast<float> (-area.getY()))
                                   .scaled (density)
                                   .translated (phase));
            kept.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            paint (kept);
            keptValue = value;
            keptArea = area;
            keptDensity = density;
            keptPhase = phase;
        }
        // One image pixel on one screen pixel, from the whole pixel the area starts in: a plain copy.
        const auto corner = area.getPosition().toFloat() - phase / density;
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImageTransformed (image,
                                juce::AffineTransform (1.0f / density, 0.0f, corner.x, 0.0f, 1.0f / density, corner.y));
    }

private:
    // Where within a screen pixel a point of the control lies (0 to 1 on each axis). The screen's
    // pixels are counted from the control's top-level component, whose corner lies on a whole one:
    // a window on the desktop, or a component drawn whole into an image.
    static juce::Point<float> offsetWithinAPixel (const juce::Component& control, juce::Point<float> point,
                                                  float density)
    {
        const auto* top = control.getTopLevelComponent();
        const auto onTop = top->getLocalArea (&control, juce::Rectangle<float> (point.x, point.y, 1.0f, 1.0f));
        const auto pixelsPerTopUnit = density / onTop.getWidth();
        const auto inPixels = onTop.getPosition() * pixelsPerTopUnit;
        return {inPixels.x - std::floor (inPixels.x), inPixels.y - std::floor (inPixels.y)};
    }

    juce::Image image;
    float keptValue = 0.0f, keptDensity = 0.0f;
    juce::Rectangle<int> keptArea;
    juce::Point<float> keptPhase;
};
} // namespace kaver
