#include "DigitReadout.h"

#include <cstdio>

namespace kaver
{
namespace
{
constexpr int fixedFieldCells = 5;
constexpr int minusCell = 10;
constexpr int pointOverlap = 4;   // the point picture's glow reaches into the neighbouring cells
constexpr int pointLeftShift = 2; // the point picture starts this far left of its place
constexpr int digitsOnlyPointAdvance = 4;
constexpr int bufferSize = 10;
} // namespace

DigitReadout::DigitReadout (PictureSource digitStripToUse, PictureSource decimalPointToUse, int cells)
    : digitStrip (digitStripToUse), decimalPoint (decimalPointToUse), cellCount (cells)
{
}

DigitReadout DigitReadout::withSignAndPoint (PictureSource digitStrip, PictureSource decimalPoint)
{
    return { digitStrip, decimalPoint, 11 };
}

DigitReadout DigitReadout::digitsOnly (PictureSource digitStrip)
{
    return { digitStrip, nullptr, 10 };
}

juce::String DigitReadout::format (bool asInteger, int width, double value) const
{
    char text[bufferSize] = {};
    if (showsSignAndPoint())
        std::snprintf (text, fixedFieldCells + 1, "%.1f", value);
    else if (asInteger)
        std::snprintf (text, static_cast<size_t> (juce::jlimit (0, bufferSize - 1, width) + 1), "%d",
                       static_cast<int> (value));
    else
        std::snprintf (text, static_cast<size_t> (juce::jlimit (0, bufferSize - 1, width) + 1), "%.1f", value);
    return juce::String (text);
}

int DigitReadout::pointAdvance() const
{
    return showsSignAndPoint() ? decimalPoint().getWidth() - pointOverlap : digitsOnlyPointAdvance;
}

void DigitReadout::setNumberDisplay (juce::Graphics& g, int x, int y, bool asInteger, int width, double value) const
{
    const auto glyphWidth = digitStrip().getWidth();
    const auto text = format (asInteger, width, value);
    const auto length = text.length();
    if (length == 0)
        return;

    const auto fieldCells = showsSignAndPoint() ? fixedFieldCells : width;
    auto cellX = x + (fieldCells - length) * glyphWidth;
    drawNum (g, cellX, y, static_cast<char> (text[0]));
    for (int i = 1; i < length; ++i)
    {
        cellX += text[i - 1] == '.' ? pointAdvance() : glyphWidth;
        drawNum (g, cellX, y, static_cast<char> (text[i]));
    }
}

void DigitReadout::drawNum (juce::Graphics& g, int x, int y, char c) const
{
    if (c == '.')
    {
        if (showsSignAndPoint())
            g.drawImageAt (decimalPoint(), x - pointLeftShift, y);
        return;
    }

    int cell = 0;
    if (c >= '0' && c <= '9')
        cell = c - '0';
    else if (! showsSignAndPoint())
        return;
    else if (c == '-')
        cell = minusCell;

    const auto strip = digitStrip();
    const auto cellWidth = strip.getWidth();
    const auto cellHeight = strip.getHeight() / cellCount;
    g.drawImage (strip, x, y, cellWidth, cellHeight, 0, cell * cellHeight, cellWidth, cellHeight);
}
} // namespace kaver
