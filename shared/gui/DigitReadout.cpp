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
constexpr int maxFieldCells = 9;
constexpr int printedSize = 32; // the longest field and then some; longer numbers are cut anyway

// True for printed text that has digits and none but zeros: -0.04 prints as "-0.0".
bool digitsAllZero (const juce::String& printed)
{
    return printed.containsAnyOf ("0") && ! printed.containsAnyOf ("123456789");
}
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

juce::String DigitReadout::printed (bool asInteger, double value) const
{
    // "%.1f" rounds the exact double to the nearest tenth: -0.04 gives "-0.0", and -0.05 gives
    // "-0.1", since the double nearest -0.05 lies just beyond it.
    char text[printedSize] = {};
    if (asInteger && ! showsSignAndPoint())
        std::snprintf (text, sizeof (text), "%d", static_cast<int> (value));
    else
        std::snprintf (text, sizeof (text), "%.1f", value);
    return juce::String (text);
}

juce::String DigitReadout::format (bool asInteger, int width, double value) const
{
    auto text = printed (asInteger, value);
    if (text.startsWithChar ('-') && digitsAllZero (text))
        text = text.substring (1);
    const auto fieldCells = showsSignAndPoint() ? fixedFieldCells : juce::jlimit (0, maxFieldCells, width);
    return text.substring (0, fieldCells);
}

int DigitReadout::shownSign (bool asInteger, double value) const
{
    if (digitsAllZero (printed (asInteger, value)))
        return 0;
    return value > 0 ? 1 : (value < 0 ? -1 : 0);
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
            drawPictureAt (g, decimalPoint(), x - pointLeftShift, y);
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
    drawPicturePart (g, strip, { x, y, cellWidth, cellHeight }, { 0, cell * cellHeight, cellWidth, cellHeight });
}
} // namespace kaver
