#include "SeeThroughArea.h"

namespace vintrel
{
namespace
{
// The renderer rounds a translucent layer's pixels on a clip's edge a little differently from
// those inside it; with a margin the edges lie on pixels that the picture covers.
constexpr int margin = 2;
} // namespace

juce::Rectangle<int> seeThroughBounds (const juce::Image& picture, juce::Point<int> position,
                                       juce::Rectangle<int> window)
{
    if (! (picture.getBounds() + position).contains (window))
        return window;
    if (! picture.hasAlphaChannel())
        return {};

    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
    juce::Rectangle<int> bounds;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelColour (x, y).getAlpha() < 255)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                          : bounds.getUnion ({ x, y, 1, 1 });
    if (bounds.isEmpty())
        return {};
    return (bounds + position).expanded (margin).getIntersection (window);
}
} // namespace vintrel
