// Halcory's read-outs: the kit's digit read-out with Halcory's 20 x 34 digit strip, digits only.
#include "PaintedPictures.h"

#include "halcory/Pictures.h"
#include "shared/gui/DigitReadout.h"

#include <gtest/gtest.h>

namespace
{
using halcory::testing::Glyph;

struct ReadoutCase
{
    const char* what;
    bool asInteger;
    int width;
    double value;
    std::vector<Glyph> glyphs; // relative to the field's origin
};

TEST (HalcoryReadout, PlacesDigitsInTheirCells)
{
    const ReadoutCase cases[] = {
        { "whole number, truncated", true, 3, 45.9, { { 20, 0, 4 }, { 40, 0, 5 } } },
        { "one decimal behind a 4 px point", false, 4, 12.5, { { 0, 0, 1 }, { 20, 0, 2 }, { 44, 0, 5 } } },
        { "minus leaves its cell empty", false, 5, -12.0, { { 20, 0, 1 }, { 40, 0, 2 }, { 64, 0, 0 } } },
        { "too long, cut at the end", true, 3, 1234, { { 0, 0, 1 }, { 20, 0, 2 }, { 40, 0, 3 } } },
    };
    // One shared instance serves each case, so the cases also show that a draw doesn't depend on
    // the one before it.
    const auto readout = kaver::DigitReadout::digitsOnly (&halcory::pictures::digitStrip);
    constexpr int x = 100, y = 50;
    for (const auto& readoutCase : cases)
    {
        // A fresh recorder per case keeps images from an earlier case out of the counts below.
        kaver::testing::RecordingGraphics context;
        juce::Graphics g (context);
        readout.setNumberDisplay (g, x, y, readoutCase.asInteger, readoutCase.width, readoutCase.value);

        // Copied, because the loop shifts the glyphs from field to screen coordinates. With x =
        // 100, the 5 of 12.5 moves from 44 (two 20 px cells plus the 4 px point) to 144; a
        // non-zero origin exposes a read-out that ignores it.
        auto expected = readoutCase.glyphs;
        for (auto& glyph : expected)
            glyph = { x + glyph.x, y + glyph.y, glyph.digit };
        EXPECT_EQ (halcory::testing::digitsDrawn (context.images()), expected) << readoutCase.what;
        // The total image count must match too, so an extra image fails the case.
        EXPECT_EQ (context.images().size(), expected.size()) << readoutCase.what << ": nothing but digits";
    }
}
} // namespace
