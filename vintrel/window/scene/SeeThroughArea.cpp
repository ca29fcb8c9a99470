#include "SeeThroughArea.h"

#include <vector>

namespace vintrel
{
namespace
{
// The renderer rounds a translucent layer's pixels on a clip's edge a little differently from
// those inside it; with a margin the edges lie on pixels that the picture covers.
constexpr int margin = 2;

// Bands of at most `bandHeight` rows, each as wide as the pixels that are not fully opaque in its
// rows and in the rows within the margin above and below it, with the margin at its sides, and as
// high as the rows that lie within the margin of such a pixel.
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
    // The first and last column of see-through pixels within the margin of a row.
    const auto nearRow = [&] (int y)
    {
        std::pair<int, int> near { pixels.width, -1 };
        for (auto row = juce::jmax (0, y - margin); row < juce::jmin (pixels.height, y + margin + 1); ++row)
            near = { juce::jmin (near.first, rowSpans[static_cast<size_t> (row)].first),
                     juce::jmax (near.second, rowSpans[static_cast<size_t> (row)].second) };
        return near;
    };

    juce::RectangleList<int> area;
    for (int top = 0; top < pixels.height; top += bandHeight)
    {
        auto first = pixels.width, last = -1, firstRow = -1, lastRow = -1;
        for (auto y = top; y < juce::jmin (pixels.height, top + bandHeight); ++y)
        {
            const auto near = nearRow (y);
            if (near.second < near.first)
                continue;
            first = juce::jmin (first, near.first);
            last = juce::jmax (last, near.second);
            firstRow = firstRow < 0 ? y : firstRow;
            lastRow = y;
        }
        if (lastRow >= 0)
            area.add (juce::Rectangle<int>::leftTopRightBottom (first - margin, firstRow, last + 1 + margin, lastRow + 1));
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
