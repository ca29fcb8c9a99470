#include "SeeThroughArea.h"

#include <vector>

namespace vintrel
{
namespace
{
// The renderer rounds a translucent layer's pixels on a clip's edge a little differently from
// those inside it; with a margin the edges lie on pixels that the picture covers.
constexpr int margin = 2;

// Bands of at most `bandHeight` rows, each as high as the rows that lie within the margin of a
// pixel that is not fully opaque, and in each band the runs of columns that hold such a pixel in
// its rows or in the rows within the margin above and below it, with the margin at their sides.
// Runs closer than `joiningGap` are taken as one, so that a band stays a few rectangles.
juce::RectangleList<int> seeThroughBandsOf (const juce::Image& picture, int bandHeight)
{
    constexpr int joiningGap = 16;
    const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
    std::vector<std::vector<bool>> seeThrough (static_cast<size_t> (pixels.height),
                                               std::vector<bool> (static_cast<size_t> (pixels.width), false));
    std::vector<bool> rowSeesThrough (static_cast<size_t> (pixels.height), false);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.getPixelColour (x, y).getAlpha() < 255)
                seeThrough[static_cast<size_t> (y)][static_cast<size_t> (x)] = rowSeesThrough[static_cast<size_t> (y)] = true;
    const auto nearRow = [&] (int y, auto&& each)
    {
        for (auto row = juce::jmax (0, y - margin); row < juce::jmin (pixels.height, y + margin + 1); ++row)
            each (static_cast<size_t> (row));
    };

    juce::RectangleList<int> area;
    for (int top = 0; top < pixels.height; top += bandHeight)
    {
        std::vector<bool> columns (static_cast<size_t> (pixels.width), false);
        auto firstRow = -1, lastRow = -1;
        for (auto y = top; y < juce::jmin (pixels.height, top + bandHeight); ++y)
        {
            auto near = false;
            nearRow (y, [&] (size_t row)
            {
                near = near || rowSeesThrough[row];
                for (size_t x = 0; x < columns.size(); ++x)
                    columns[x] = columns[x] || seeThrough[row][x];
            });
            if (! near)
                continue;
            firstRow = firstRow < 0 ? y : firstRow;
            lastRow = y;
        }
        if (lastRow < 0)
            continue;

        for (int x = 0; x < pixels.width;)
        {
            if (! columns[static_cast<size_t> (x)])
            {
                ++x;
                continue;
            }
            auto end = x + 1; // one past the run, gaps under joiningGap included
            for (auto next = end; next < pixels.width && next - end < joiningGap; ++next)
                if (columns[static_cast<size_t> (next)])
                    end = next + 1;
            area.add (juce::Rectangle<int>::leftTopRightBottom (x - margin, firstRow, end + margin, lastRow + 1));
            x = end;
        }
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
