// Decodes every picture compiled into the two plug-ins and checks what the editors rely on:
// pixel size, frame layout, where a picture must be transparent or opaque, where digit ink
// lies, and that the filmstrip knobs turn their pointers frame by frame.
#include "HalcoryPictures.h"
#include "VintrelPictures.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
enum class Alpha
{
    mixed,       // transparent somewhere and visible somewhere
    opaque,      // every pixel fully opaque
    transparent  // every pixel fully transparent
};

struct Expected
{
    const char* name;
    const unsigned char* data;
    int size;
    int width;
    int height;
    int frames;
    Alpha alpha;
    std::vector<int> emptyFrames;  // frames that must be fully transparent
};

// How GoogleTest names a case in its listings.
void PrintTo (const Expected& expected, std::ostream* out)
{
    *out << expected.name;
}

juce::Image decode (const unsigned char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

#define PICTURE(ns, n) #n, ns::n, ns::n##Size

const std::vector<Expected> vintrelPictures {
    { PICTURE (VintrelPictures, temp1), 70, 210, 3, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp2), 326, 303, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp3), 18, 34, 1, Alpha::opaque, {} },
    { PICTURE (VintrelPictures, temp4), 1, 1, 1, Alpha::transparent, {} },
    { PICTURE (VintrelPictures, temp5), 350, 600, 1, Alpha::opaque, {} },
    { PICTURE (VintrelPictures, temp6), 350, 600, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp7), 170, 97, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp8), 8, 34, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp9), 45, 90, 2, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp10), 191, 187, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp11), 71, 71, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp12), 71, 71, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp13), 337, 140, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp14), 227, 242, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp15), 350, 68, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp16), 350, 68, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp17), 350, 68, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp18), 350, 600, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp19), 123, 83, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp20), 65, 35, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp21), 18, 341, 11, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp22), 24, 46, 2, Alpha::mixed, { 0 } },
    { PICTURE (VintrelPictures, temp23), 94, 376, 4, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp24), 74, 24, 2, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp25), 38, 210, 10, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp26), 61, 62, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp27), 50, 51, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp28), 50, 51, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp29), 348, 364, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp30), 340, 339, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp31), 94, 94, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp32), 94, 94, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp33), 85, 48, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp34), 85, 48, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp35), 94, 94, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp36), 78, 78, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp37), 61, 61, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp38), 91, 364, 4, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp39), 350, 167, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp40), 350, 167, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp41), 350, 167, 1, Alpha::mixed, {} },
    { PICTURE (VintrelPictures, temp42), 350, 167, 1, Alpha::mixed, {} },
};

const std::vector<Expected> halcoryPictures {
    { PICTURE (HalcoryPictures, temp1), 50, 39, 1, Alpha::mixed, {} },
    { PICTURE (HalcoryPictures, temp2), 420, 572, 1, Alpha::opaque, {} },
    { PICTURE (HalcoryPictures, temp3), 420, 572, 1, Alpha::opaque, {} },
    { PICTURE (HalcoryPictures, temp4), 44, 88, 2, Alpha::mixed, { 0 } },
    { PICTURE (HalcoryPictures, temp5), 10, 150, 1, Alpha::mixed, {} },
    { PICTURE (HalcoryPictures, temp6), 10, 150, 1, Alpha::opaque, {} },
    { PICTURE (HalcoryPictures, temp7), 220, 156, 1, Alpha::mixed, {} },
    { PICTURE (HalcoryPictures, temp8), 44, 43, 1, Alpha::mixed, {} },
    { PICTURE (HalcoryPictures, temp9), 58, 2950, 50, Alpha::mixed, {} },
    { PICTURE (HalcoryPictures, temp10), 243, 54, 1, Alpha::mixed, {} },
    { PICTURE (HalcoryPictures, temp11), 14, 8, 1, Alpha::mixed, {} },
    { PICTURE (HalcoryPictures, temp12), 133, 133, 1, Alpha::mixed, {} },
    { PICTURE (HalcoryPictures, temp13), 406, 28, 1, Alpha::mixed, {} },
    { PICTURE (HalcoryPictures, temp14), 20, 340, 10, Alpha::mixed, {} },
    { PICTURE (HalcoryPictures, temp15), 14, 13, 1, Alpha::mixed, {} },
    { PICTURE (HalcoryPictures, temp16), 30, 1440, 48, Alpha::mixed, {} },
};

#undef PICTURE

int alphaAt (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getAlpha(); }

struct AlphaRange
{
    int lowest = 255;
    int highest = 0;
};

AlphaRange alphaRange (const juce::Image& image, juce::Rectangle<int> area)
{
    AlphaRange range;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto a = alphaAt (image, x, y);
            range.lowest = std::min (range.lowest, a);
            range.highest = std::max (range.highest, a);
        }
    return range;
}

juce::Rectangle<int> frameArea (const juce::Image& image, int frames, int frame)
{
    const auto frameHeight = image.getHeight() / frames;
    return { 0, frame * frameHeight, image.getWidth(), frameHeight };
}

bool sameFrames (const juce::Image& image, juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (image.getPixelAt (a.getX() + x, a.getY() + y) != image.getPixelAt (b.getX() + x, b.getY() + y))
                return false;
    return true;
}

// Ink is what reads as the glyph itself rather than its glow: at least half opaque.
constexpr int inkAlpha = 128;

std::vector<int> inkRows (const juce::Image& image, juce::Rectangle<int> area)
{
    std::vector<int> rows;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (alphaAt (image, x, y) >= inkAlpha)
            {
                rows.push_back (y - area.getY());
                break;
            }
    return rows;
}

class EmbeddedPicture : public ::testing::TestWithParam<Expected>
{
};

TEST_P (EmbeddedPicture, DecodesWithItsSizeFramesAndTransparency)
{
    const auto& expected = GetParam();
    const auto image = decode (expected.data, expected.size);
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), expected.width);
    EXPECT_EQ (image.getHeight(), expected.height);
    ASSERT_EQ (expected.height % expected.frames, 0) << "frames must be equal and stacked vertically";

    const auto whole = alphaRange (image, image.getBounds());
    switch (expected.alpha)
    {
        case Alpha::opaque: EXPECT_EQ (whole.lowest, 255); break;
        case Alpha::transparent: EXPECT_EQ (whole.highest, 0); break;
        case Alpha::mixed:
            EXPECT_LT (whole.lowest, 255) << "nothing of what lies under it would show";
            EXPECT_GT (whole.highest, 0);
            break;
    }

    for (int frame = 0; frame < expected.frames; ++frame)
    {
        const auto empty = std::find (expected.emptyFrames.begin(), expected.emptyFrames.end(), frame) != expected.emptyFrames.end();
        const auto range = alphaRange (image, frameArea (image, expected.frames, frame));
        if (empty)
        {
            EXPECT_EQ (range.highest, 0) << "frame " << frame << " must be fully transparent";
        }
        else if (expected.alpha != Alpha::transparent)
        {
            EXPECT_GE (range.highest, inkAlpha) << "frame " << frame << " shows nothing";
        }
    }

    // Each frame of a strip is a different state: a repeated frame would freeze the control.
    for (int frame = 1; frame < expected.frames; ++frame)
        EXPECT_FALSE (sameFrames (image, frameArea (image, expected.frames, frame - 1), frameArea (image, expected.frames, frame)))
            << "frames " << frame - 1 << " and " << frame << " are identical";
}

std::string pictureName (const ::testing::TestParamInfo<Expected>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P (Vintrel, EmbeddedPicture, ::testing::ValuesIn (vintrelPictures), pictureName);
INSTANTIATE_TEST_SUITE_P (Halcory, EmbeddedPicture, ::testing::ValuesIn (halcoryPictures), pictureName);

template <typename Picture>
void expectTableMatches (const Picture* embedded, int count, const std::vector<Expected>& expected)
{
    ASSERT_EQ (static_cast<size_t> (count), expected.size()) << "a picture without expectations, or a lost one";
    for (int i = 0; i < count; ++i)
    {
        EXPECT_STREQ (embedded[i].name, expected[static_cast<size_t> (i)].name);
        EXPECT_EQ (embedded[i].data, expected[static_cast<size_t> (i)].data);
        EXPECT_EQ (embedded[i].name, "temp" + std::to_string (i + 1)) << "names run temp1, temp2, ... in order";
    }
}

TEST (PictureTables, EveryEmbeddedPictureHasExpectations)
{
    expectTableMatches (VintrelPictures::allPictures, VintrelPictures::numPictures, vintrelPictures);
    expectTableMatches (HalcoryPictures::allPictures, HalcoryPictures::numPictures, halcoryPictures);
}

// --- exact areas ---------------------------------------------------------------------------------

struct OpaqueArea
{
    const char* name;
    const unsigned char* data;
    int size;
    juce::Rectangle<int> area;  // opaque exactly here and nowhere else
};

TEST (OpaqueAreas, AreFullyOpaqueInsideAndNowhereElse)
{
    const OpaqueArea cases[] {
        { "Halcory fader cap temp7", HalcoryPictures::temp7, HalcoryPictures::temp7Size, { 49, 34, 156, 51 } },
        { "Halcory peak lamp temp8", HalcoryPictures::temp8, HalcoryPictures::temp8Size, { 14, 13, 16, 16 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto image = decode (c.data, c.size);
        ASSERT_TRUE (image.isValid());
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto opaque = alphaAt (image, x, y) == 255;
                if (opaque != c.area.contains (x, y))
                {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << (opaque ? "" : "not ") << "opaque";
                    return;
                }
            }
    }
}

struct PointRule
{
    const char* what;
    const unsigned char* data;
    int size;
    juce::Point<int> point;
    bool transparent;  // else opaque
};

TEST (ScenePictures, ShowTheSceneThroughTheirWindowsAndCoverTheRest)
{
    using VintrelPictures::temp18, VintrelPictures::temp18Size, VintrelPictures::temp6, VintrelPictures::temp6Size;
    const PointRule rules[] {
        { "skyline: centre of the moon window", temp6, temp6Size, { 140, 222 }, true },
        { "skyline: moon window, left", temp6, temp6Size, { 40, 200 }, true },
        { "skyline: violet sky, top left", temp6, temp6Size, { 5, 5 }, false },
        { "skyline: violet sky, right", temp6, temp6Size, { 330, 120 }, false },
        { "skyline: city at the bottom", temp6, temp6Size, { 175, 590 }, false },
        { "panel: scene left of the tube", temp18, temp18Size, { 60, 250 }, true },
        { "panel: scene right of the tube", temp18, temp18Size, { 260, 320 }, true },
        { "panel: top bar", temp18, temp18Size, { 40, 3 }, false },
        { "panel: main read-out window", temp18, temp18Size, { 100, 30 }, false },
        { "panel: warmth panel", temp18, temp18Size, { 20, 540 }, false },
        { "panel: output panel", temp18, temp18Size, { 330, 450 }, false },
    };
    for (const auto& rule : rules)
    {
        const auto image = decode (rule.data, rule.size);
        const auto a = alphaAt (image, rule.point.x, rule.point.y);
        if (rule.transparent)
        {
            EXPECT_EQ (a, 0) << rule.what;
        }
        else
        {
            EXPECT_EQ (a, 255) << rule.what;
        }
    }
}

// --- digits --------------------------------------------------------------------------------------

struct InkRule
{
    const char* what;
    const unsigned char* data;
    int size;
    int cells;
    int firstCell;
    int lastCell;
    int firstRow;  // the ink of every cell in the range lies in these rows,
    int lastRow;   // and some cell reaches both
};

TEST (Digits, KeepTheirInkInTheirRows)
{
    using namespace VintrelPictures;
    const InkRule rules[] {
        { "Vintrel digits 0-9", temp21, temp21Size, 11, 0, 9, 2, 29 },
        { "Vintrel minus", temp21, temp21Size, 11, 10, 10, 12, 17 },
        { "Halcory minus sign, bar on row 4", HalcoryPictures::temp11, HalcoryPictures::temp11Size, 1, 0, 0, 3, 5 },
    };
    for (const auto& rule : rules)
    {
        SCOPED_TRACE (rule.what);
        const auto image = decode (rule.data, rule.size);
        ASSERT_TRUE (image.isValid());
        int top = 1000;
        int bottom = -1;
        for (int cell = rule.firstCell; cell <= rule.lastCell; ++cell)
        {
            const auto rows = inkRows (image, frameArea (image, rule.cells, cell));
            ASSERT_FALSE (rows.empty()) << "cell " << cell << " has no ink";
            EXPECT_GE (rows.front(), rule.firstRow) << "cell " << cell;
            EXPECT_LE (rows.back(), rule.lastRow) << "cell " << cell;
            top = std::min (top, rows.front());
            bottom = std::max (bottom, rows.back());
        }
        EXPECT_EQ (top, rule.firstRow);
        EXPECT_EQ (bottom, rule.lastRow);
    }
}

TEST (Digits, HaveTheirDisplayColours)
{
    struct ColourRule
    {
        const char* what;
        const unsigned char* data;
        int size;
        juce::Colour colour;
    };
    const ColourRule rules[] {
        { "Vintrel digits", VintrelPictures::temp21, VintrelPictures::temp21Size, juce::Colour (0xffff9a2d) },
        { "Vintrel point", VintrelPictures::temp8, VintrelPictures::temp8Size, juce::Colour (0xffff9a2d) },
        { "Vintrel MON", VintrelPictures::temp20, VintrelPictures::temp20Size, juce::Colour (0xffff9a2d) },
        { "Halcory digits", HalcoryPictures::temp14, HalcoryPictures::temp14Size, juce::Colour (0xff92a199) },
    };
    for (const auto& rule : rules)
    {
        const auto image = decode (rule.data, rule.size);
        int solid = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto p = image.getPixelAt (x, y); p.getAlpha() == 255)
                {
                    ++solid;
                    EXPECT_NEAR (p.getRed(), rule.colour.getRed(), 3) << rule.what << " at " << x << ", " << y;
                    EXPECT_NEAR (p.getGreen(), rule.colour.getGreen(), 3) << rule.what << " at " << x << ", " << y;
                    EXPECT_NEAR (p.getBlue(), rule.colour.getBlue(), 3) << rule.what << " at " << x << ", " << y;
                }
        EXPECT_GT (solid, 0) << rule.what;
    }
}

TEST (Digits, DecimalPointSitsLevelWithTheDigitBottoms)
{
    const auto image = decode (VintrelPictures::temp8, VintrelPictures::temp8Size);
    int brightestRow = -1;
    float brightest = -1.0f;
    for (int y = 0; y < image.getHeight(); ++y)
    {
        float rowLight = 0.0f;
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            if (y < 25 || y > 30)
            {
                EXPECT_EQ (p.getAlpha(), 0) << "row " << y;
            }
            rowLight += p.getBrightness() * p.getFloatAlpha();
        }
        if (rowLight > brightest + 1.0e-3f)
        {
            brightest = rowLight;
            brightestRow = y;
        }
    }
    EXPECT_TRUE (brightestRow == 27 || brightestRow == 28) << brightestRow;
}

// --- filmstrip knobs -------------------------------------------------------------------------------

// Pointer direction in degrees clockwise from 12 o'clock, from the centroid of the pixels that
// match; nullopt-like NaN when none do.
template <typename Match>
double directionOf (const juce::Image& image, juce::Rectangle<int> frame, juce::Point<float> centre, Match matches)
{
    double sumX = 0.0, sumY = 0.0;
    int count = 0;
    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (frame.getX() + x, frame.getY() + y);
            const auto dx = static_cast<float> (x) + 0.5f - centre.x;
            const auto dy = static_cast<float> (y) + 0.5f - centre.y;
            if (matches (p, std::hypot (dx, dy)))
            {
                sumX += dx;
                sumY += dy;
                ++count;
            }
        }
    if (count == 0)
        return std::nan ("");
    return std::atan2 (sumX, -sumY) * 180.0 / juce::MathConstants<double>::pi;
}

// The travel from 7:30 (-135) through 12:00 (0, at the frame shown at half travel) to 4:30 (+135).
double expectedDegrees (int stepsFromMinimum, int lastStep, int upright)
{
    if (stepsFromMinimum <= upright)
        return -135.0 + 135.0 * stepsFromMinimum / upright;
    return 135.0 * (stepsFromMinimum - upright) / (lastStep - upright);
}

TEST (FilmstripKnobs, PreAmpPointerTurnsClockwiseFrom730To430)
{
    const auto image = decode (HalcoryPictures::temp9, HalcoryPictures::temp9Size);
    const auto yellow = [] (juce::Colour p, float) {
        return p.getAlpha() > 200 && p.getRed() > 200 && p.getGreen() > 160 && p.getBlue() < 120;
    };
    for (int frame = 0; frame < 50; ++frame)
    {
        const auto degrees = directionOf (image, frameArea (image, 50, frame), { 29.0f, 29.5f }, yellow);
        // Frame 24 is what the look shows at half travel (0.5 x 49 truncated).
        EXPECT_NEAR (degrees, expectedDegrees (frame, 49, 24), 4.0) << "frame " << frame;
    }
}

TEST (FilmstripKnobs, RatioArrowIsStoredMaximumFirst)
{
    const auto image = decode (HalcoryPictures::temp16, HalcoryPictures::temp16Size);
    // Only the arrow head reaches this far from the centre; the other arms are shorter.
    const auto arrowTip = [] (juce::Colour p, float radius) {
        return p.getAlpha() > 200 && p.getBrightness() < 0.35f && radius > 11.6f;
    };
    for (int frame = 0; frame < 48; ++frame)
    {
        const auto degrees = directionOf (image, frameArea (image, 48, frame), { 15.0f, 15.0f }, arrowTip);
        // The look shows frame 47 - trunc(position x 47): frame 24 at half travel.
        EXPECT_NEAR (degrees, expectedDegrees (47 - frame, 47, 23), 8.0) << "frame " << frame;
    }
}
} // namespace
