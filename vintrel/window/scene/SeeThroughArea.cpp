#include "SeeThroughArea.h"

#include <vector>

namespace vintrel
{
namespace
{
// The renderer rounds a translucent layer's pixels on a clip's edge a little differently from
// those inside it; with a margin the edges lie on pixels that the picture covers.
constexpr int margin = 2;

// Bands of `bandHeight` rows, each as wide as the pixels of its rows, and of the rows within the
// margin above and below it, that are not fully opaque, with the margin at its sides.
juce::RectangleList<int> seeThroughBandsOf (const juce::Image& picture, int bandHeight)
{
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
    std::vector<std::pair<int, int>> rowSpans (static_cast<size_t> (pixels.height), { pixels.width, -1 }); // first, last
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelColour (x, y).getAlpha() < 255)
            {
                auto& span = rowSpans[static_cast<size_t> (y)];
                span = { juce::jmin (span.first, x), juce::jmax (span.second, x) };
            }

    std::vector<juce::Rectangle<int>> bands;
    for (int top = 0; top < pixels.height; top += bandHeight)
    {
        const auto bottom = juce::jmin (pixels.height, top + bandHeight);
        auto first = pixels.width, last = -1;
        for (auto y = juce::jmax (0, top - margin); y < juce::jmin (pixels.height, bottom + margin); ++y)
        {
            first = juce::jmin (first, rowSpans[static_cast<size_t> (y)].first);
            last = juce::jmax (last, rowSpans[static_cast<size_t> (y)].second);
        }
        if (last >= first)
            bands.push_back (juce::Rectangle<int>::leftTopRightBottom (first - margin, top, last + 1 + margin, bottom));
    }

    juce::RectangleList<int> area;
    for (size_t i = 0; i < bands.size(); ++i)
    {
        auto band = bands[i];
        // Above the first band and below the last the margin is rows of their own.
        if (i == 0 || bands[i - 1].getBottom() != band.getY())
            band.setTop (band.getY() - margin);
        if (i + 1 == bands.size() || bands[i + 1].getY() != band.getBottom())
            band.setBottom (band.getBottom() + margin);
        area.add (band);
    }
    return area;
}
} // namespace

juce::RectangleList<int> seeThroughBands (const juce::Image& picture, juce::Point<int> position,
                                          juce::Rectangle<int> window, int bandHeight)
{
    if (! (picture.getBounds() + position).contains (window))
        return window;
    if (! picture.hasAlphaChannel())
        return {};

    auto area = seeThroughBandsOf (picture, bandHeight);
    area.offsetAll (position);
    area.clipTo (window);
    return area;
}
} // namespace vintrel
