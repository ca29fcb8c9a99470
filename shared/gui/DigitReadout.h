#pragma once

#include "ScaledPicture.h"

#include <juce_graphics/juce_graphics.h>

namespace kaver
{
// Numbers drawn as rows of segment glyphs cut from one vertical strip of equal cells, the way an
// LED panel shows them. The text is right-aligned in a field of character cells as if the decimal
// point were a whole cell wide; the point then advances only a few pixels, so the digit after it
// always lands in the same place whatever the number's length.
class DigitReadout
{
public:
    using PictureSource = ScaledPicture (*)();

    // Cells "0" ... "9" then "-"; a separate decimal-point picture; every value is shown with one
    // decimal in five cells, and characters without a cell show as "0".
    static DigitReadout withSignAndPoint (PictureSource digitStrip, PictureSource decimalPoint);

    // Cells "0" ... "9" only; a sign or a point leaves its place empty (the panel prints those).
    static DigitReadout digitsOnly (PictureSource digitStrip);

    // Draws value with the field of width cells starting at x and the glyphs' top edge at y.
    // asInteger truncates toward zero; width is honoured only by digitsOnly (at most 9 cells).
    void setNumberDisplay (juce::Graphics& g, int x, int y, bool asInteger, int width, double value) const;

    // Draws one character with its cell's top-left corner at (x, y), unscaled.
    void drawNum (juce::Graphics& g, int x, int y, char c) const;

    // The characters setNumberDisplay would show; at most the field's width. A number whose
    // digits all round to zero shows no sign: -0.04 shows as 0.0.
    juce::String format (bool asInteger, int width, double value) const;

    // The sign that goes with the number shown: -1, 0 or +1, and 0 wherever format shows no
    // sign. For panels that print the sign apart from the digits.
    int shownSign (bool asInteger, double value) const;

private:
    DigitReadout (PictureSource digitStrip, PictureSource decimalPoint, int cellCount);

    // The number with its sign, before the sign rule and the field's width apply.
    juce::String printed (bool asInteger, double value) const;
    bool showsSignAndPoint() const noexcept { return decimalPoint != nullptr; }
    int pointAdvance() const;

    PictureSource digitStrip;
    PictureSource decimalPoint;
    int cellCount;
};
} // namespace kaver
