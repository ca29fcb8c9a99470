#include "SeeThroughArea.h"

#include <cstdint>
#include <vector>

namespace vintrel
{
namespace
{
    // The renderer rounds a translucent layer's pixels on a clip's edge a little differently from
    // those inside it; with a margin the edges lie on pixels that the picture covers.
    constexpr int margin = 2;

    // Which columns of each row hold a pixel that is not fully opaque in that row or within the
    // margin above or below it, as bits.
    class SeeThroughRows
    {
    public:
        explicit SeeThroughRows (const juce::Image& picture)
        {
            const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
            width = pixels.width;
            height = pixels.height;
            words = (width + 63) / 64;
            std::vector<Bits> own (static_cast<size_t> (height), Bits (static_cast<size_t> (words), 0));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (pixels.getPixelColour (x, y).getAlpha() < 255)
                        own[static_cast<size_t> (y)][static_cast<size_t> (x / 64)] |= std::uint64_t { 1 } << (x % 64);

            near.assign (static_cast<size_t> (height), Bits (static_cast<size_t> (words), 0));
            for (int y = 0; y < height; ++y)
                for (auto row = juce::jmax (0, y - margin); row < juce::jmin (height, y + margin + 1); ++row)
                    for (size_t w = 0; w < near[static_cast<size_t> (y)].size(); ++w)
                        near[static_cast<size_t> (y)][w] |= own[static_cast<size_t> (row)][w];
        }

        int getHeight() const noexcept { return height; }

        // Rows top ... bottom - 1 as one band: the runs of columns that see through in them, with the
        // margin at their sides, as high as the rows that see through. Runs closer than `joiningGap`
        // are taken as one, so that a band stays a few rectangles.
        juce::RectangleList<int> band (int top, int bottom) const
        {
            constexpr int joiningGap = 16;
            Bits columns (static_cast<size_t> (words), 0);
            auto firstRow = -1, lastRow = -1;
            for (auto y = top; y < bottom; ++y)
            {
                const auto& row = near[static_cast<size_t> (y)];
                auto any = false;
                for (size_t w = 0; w < columns.size(); ++w)
                {
                    columns[w] |= row[w];
                    any = any || row[w] != 0;
                }
                if (!any)
                    continue;
                firstRow = firstRow < 0 ? y : firstRow;
                lastRow = y;
            }

            juce::RectangleList<int> area;
            if (lastRow < 0)
                return area;
            const auto isSet = [&columns] (int x)
            { return ((columns[static_cast<size_t> (x / 64)] >> (x % 64)) & 1) != 0; };
            for (int x = 0; x < width;)
            {
                if (!isSet (x))
                {
                    ++x;
                    continue;
                }
                auto end = x + 1; // one past the run, gaps under joiningGap included
                for (auto next = end; next < width && next - end < joiningGap; ++next)
                    if (isSet (next))
                        end = next + 1;
                area.add (juce::Rectangle<int>::leftTopRightBottom (x - margin, firstRow, end + margin, lastRow + 1));
                x = end;
            }
            return area;
        }

    private:
        using Bits = std::vector<std::uint64_t>;
        int width = 0, height = 0, words = 0;
        std::vector<Bits> near;
    };

    juce::int64 pixelsIn (const juce::RectangleList<int>& area)
    {
        juce::int64 pixels = 0;
        for (const auto& r : area)
            pixels += static_cast<juce::int64> (r.getWidth()) * r.getHeight();
        return pixels;
    }

    // A band cut in two where that leaves out a good part of it (a quarter or more), and each part
    // again: where a picture's see-through shape narrows within a band (an open strip above two
    // panels, the sky beside them below), the band follows it instead of spanning both widths, and
    // what stands in the narrower part is not repainted with what moves beside it.
    void addBandsFitting (const SeeThroughRows& pixels, int top, int bottom, juce::RectangleList<int>& area)
    {
        constexpr int fewestRows = 4;
        const auto whole = pixels.band (top, bottom);
        const auto wholePixels = pixelsIn (whole);
        auto bestCut = -1;
        auto bestPixels = wholePixels - wholePixels / 4;
        for (auto cut = top + fewestRows; cut <= bottom - fewestRows; ++cut)
        {
            const auto split = pixelsIn (pixels.band (top, cut)) + pixelsIn (pixels.band (cut, bottom));
            if (split < bestPixels)
            {
                bestPixels = split;
                bestCut = cut;
            }
        }
        if (bestCut < 0)
        {
            area.add (whole);
            return;
        }
        addBandsFitting (pixels, top, bestCut, area);
        addBandsFitting (pixels, bestCut, bottom, area);
    }

    // Bands of at most `bandHeight` rows, each cut where the see-through part narrows.
    juce::RectangleList<int> seeThroughBandsOf (const juce::Image& picture, int bandHeight)
    {
        const SeeThroughRows pixels (picture);
        juce::RectangleList<int> area;
        for (int top = 0; top < pixels.getHeight(); top += bandHeight)
            addBandsFitting (pixels, top, juce::jmin (pixels.getHeight(), top + bandHeight), area);
        return area;
    }
} // namespace

juce::RectangleList<int> seeThroughBands (const juce::Image& picture, juce::Point<int> position,
                                          juce::Rectangle<int> window, int bandHeight)
{
    if (!(picture.getBounds() + position).contains (window))
        return window;
    if (!picture.hasAlphaChannel())
        return {};

    auto area = seeThroughBandsOf (picture, bandHeight);
    area.offsetAll (position);
    area.clipTo (window);
    return area;
}
} // namespace vintrel
