// The read-out's placement rule, drawn into a recording context with strips whose cells each
// carry their own colour, so every drawn glyph tells which cell it came from.
#include "support/RecordingGraphics.h"
#include "shared/gui/DigitReadout.h"

#include <gtest/gtest.h>

#include <ostream>

#include <limits>

namespace
{
using kaver::testing::RecordingGraphics;

constexpr int pointMarker = 200;

juce::Image makeStrip (int cellWidth, int cellHeight, int cells)
{
    juce::Image strip (juce::Image::ARGB, cellWidth, cellHeight * cells, true);
    for (int cell = 0; cell < cells; ++cell)
        strip.clear ({ 0, cell * cellHeight, cellWidth, cellHeight },
                     juce::Colour (static_cast<juce::uint8> (cell + 1), 0, 0));
    return strip;
}

kaver::ScaledPicture segmentStrip()
{
    static const auto strip = makeStrip (18, 31, 11);
    return { strip, juce::Image() };
}

kaver::ScaledPicture pointPicture()
{
    static const auto point = [] {
        juce::Image image (juce::Image::ARGB, 8, 34, true);
        image.clear (image.getBounds(), juce::Colour (static_cast<juce::uint8> (pointMarker), 0, 0));
        return image;
    }();
    return { point, juce::Image() };
}

kaver::ScaledPicture digitOnlyStrip()
{
    static const auto strip = makeStrip (20, 34, 10);
    return { strip, juce::Image() };
}

// What was drawn, left to right: the cell's character ('-' for the minus cell, '.' for the point
// picture) and where it went.
struct Glyph
{
    char character;
    int x;

    bool operator== (const Glyph& other) const { return character == other.character && x == other.x; }
};

std::ostream& operator<< (std::ostream& out, const Glyph& glyph)
{
    return out << "'" << glyph.character << "'@" << glyph.x;
}

std::vector<Glyph> drawnGlyphs (const kaver::DigitReadout& readout, bool asInteger, int width, double value)
{
    RecordingGraphics context;
    juce::Graphics g (context);
    readout.setNumberDisplay (g, 100, 50, asInteger, width, value);

    std::vector<Glyph> glyphs;
    for (const auto& call : context.images())
    {
        const auto marker = call.image.getPixelAt (0, 0).getRed();
        const auto character = marker == pointMarker ? '.' : marker == 11 ? '-' : static_cast<char> ('0' + marker - 1);
        glyphs.push_back ({ character, static_cast<int> (call.x()) - 100 });
        EXPECT_EQ (call.y(), 50.0f);
    }
    return glyphs;
}

struct ReadoutCase
{
    const char* label;
    bool asInteger;
    int width;
    double value;
    std::vector<Glyph> expected;
};

void PrintTo (const ReadoutCase& c, std::ostream* out)
{
    *out << c.label;
}

class SegmentReadout : public ::testing::TestWithParam<ReadoutCase>
{
};

TEST_P (SegmentReadout, PlacesEveryGlyph)
{
    const auto readout = kaver::DigitReadout::withSignAndPoint (&segmentStrip, &pointPicture);
    const auto& c = GetParam();
    EXPECT_EQ (drawnGlyphs (readout, c.asInteger, c.width, c.value), c.expected) << c.label;
}

// The point picture is drawn 2 px left of its place; the digit after it always lands at x + 58.
// Width and asInteger do not matter here: every value shows one decimal in five cells.
// Rounding: the exact double goes to the nearest tenth, as printf's "%.1f" does; a number whose
// digits all round to zero shows no sign. The double nearest -0.05 lies just below -0.05, so it
// rounds to -0.1.
INSTANTIATE_TEST_SUITE_P (
    Cases, SegmentReadout,
    ::testing::Values (
        ReadoutCase { "0", true, 3, 0.0, { { '0', 36 }, { '.', 52 }, { '0', 58 } } },
        ReadoutCase { "12.34", false, 5, 12.34, { { '1', 18 }, { '2', 36 }, { '.', 52 }, { '3', 58 } } },
        ReadoutCase { "-12.34", false, 5, -12.34, { { '-', 0 }, { '1', 18 }, { '2', 36 }, { '.', 52 }, { '3', 58 } } },
        ReadoutCase { "-0.04 shows no sign", false, 5, -0.04, { { '0', 36 }, { '.', 52 }, { '0', 58 } } },
        ReadoutCase { "-0.05 rounds to -0.1", false, 5, -0.05, { { '-', 18 }, { '0', 36 }, { '.', 52 }, { '1', 58 } } },
        ReadoutCase { "1.8e-7 shows no sign", false, 5, 1.8e-7, { { '0', 36 }, { '.', 52 }, { '0', 58 } } },
        ReadoutCase { "negative zero shows no sign", false, 5, -0.0, { { '0', 36 }, { '.', 52 }, { '0', 58 } } },
        // Vintrel's output read-out, 20 x value - 20 dB in float, just below unity.
        ReadoutCase { "output at 0.998 shows no sign", false, 5, 20.0f * 0.998f - 20.0f,
                      { { '0', 36 }, { '.', 52 }, { '0', 58 } } },
        ReadoutCase { "output at 0.999 shows no sign", false, 5, 20.0f * 0.999f - 20.0f,
                      { { '0', 36 }, { '.', 52 }, { '0', 58 } } },
        ReadoutCase { "99.95 rounds up", false, 5, 99.95, { { '1', 0 }, { '0', 18 }, { '0', 36 }, { '.', 52 }, { '0', 58 } } },
        ReadoutCase { "1234.5 is cut after the point", false, 5, 1234.5,
                      { { '1', 0 }, { '2', 18 }, { '3', 36 }, { '4', 54 }, { '.', 70 } } },
        ReadoutCase { "nan shows as zeros", false, 5, std::numeric_limits<double>::quiet_NaN(),
                      { { '0', 36 }, { '0', 54 }, { '0', 72 } } }));

class DigitOnlyReadout : public ::testing::TestWithParam<ReadoutCase>
{
};

TEST_P (DigitOnlyReadout, PlacesEveryGlyph)
{
    const auto readout = kaver::DigitReadout::digitsOnly (&digitOnlyStrip);
    const auto& c = GetParam();
    EXPECT_EQ (drawnGlyphs (readout, c.asInteger, c.width, c.value), c.expected) << c.label;
}

// Signs and points leave their places empty; the point advances 4 px.
INSTANTIATE_TEST_SUITE_P (
    Cases, DigitOnlyReadout,
    ::testing::Values (ReadoutCase { "45.9 as an integer", true, 3, 45.9, { { '4', 20 }, { '5', 40 } } },
                       ReadoutCase { "12.5", false, 4, 12.5, { { '1', 0 }, { '2', 20 }, { '5', 44 } } },
                       ReadoutCase { "-1.5", false, 4, -1.5, { { '1', 20 }, { '5', 44 } } },
                       ReadoutCase { "-12.0", false, 5, -12.0, { { '1', 20 }, { '2', 40 }, { '0', 64 } } },
                       ReadoutCase { "1234 is cut at the end", true, 3, 1234.0, { { '1', 0 }, { '2', 20 }, { '3', 40 } } },
                       ReadoutCase { "no width, nothing", true, 0, 7.0, {} }));

struct SignCase
{
    bool asInteger;
    double value;
    int sign;
};

void PrintTo (const SignCase& c, std::ostream* out)
{
    *out << c.value << (c.asInteger ? " as an integer" : " with one decimal");
}

class ReadoutSign : public ::testing::TestWithParam<SignCase>
{
};

// For a panel that prints the sign apart from the digits: the sign of what the digits show, by
// the rounding rule above.
TEST_P (ReadoutSign, FollowsTheShownDigits)
{
    const auto readout = kaver::DigitReadout::digitsOnly (&digitOnlyStrip);
    const auto& c = GetParam();
    EXPECT_EQ (readout.shownSign (c.asInteger, c.value), c.sign);
}

INSTANTIATE_TEST_SUITE_P (
    Cases, ReadoutSign,
    ::testing::Values (SignCase { false, 0.0, 0 }, SignCase { false, 1.8e-7, 0 }, // Halcory's OUTPUT at 0.8
                       SignCase { false, -0.04, 0 }, SignCase { false, 0.04, 0 }, SignCase { false, -0.05, -1 },
                       SignCase { false, 0.05, 1 }, SignCase { false, -12.0, -1 }, SignCase { false, 3.0, 1 },
                       SignCase { true, -0.7, 0 }, SignCase { true, -1.7, -1 },
                       SignCase { false, std::numeric_limits<double>::quiet_NaN(), 0 }));

kaver::ScaledPicture undecodable()
{
    return {};
}

TEST (DigitReadout, MissingPicturesDrawNothingAndDoNotFail)
{
    const auto readout = kaver::DigitReadout::withSignAndPoint (&undecodable, &undecodable);
    EXPECT_TRUE (drawnGlyphs (readout, false, 5, -12.3).empty());
}
} // namespace
