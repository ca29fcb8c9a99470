// The rule that decides, per draw, whether a transformed picture is drawn pixel-sharp or smooth:
// judged in screen pixels, so a picture made for twice the resolution is sharp at 200 %.
#include "shared/gui/PictureResampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace
{
using juce::AffineTransform;

constexpr auto sharp = juce::Graphics::lowResamplingQuality;
constexpr auto smooth = juce::Graphics::highResamplingQuality;

AffineTransform turnedAbout47 (float degrees, float offsetX, float offsetY)
{
    return AffineTransform::translation (offsetX, offsetY).rotated (juce::degreesToRadians (degrees), 47.0f, 47.0f);
}

struct ResamplingCase
{
    const char* label;
    AffineTransform transform;
    float screenScale;
    juce::Graphics::ResamplingQuality quality;
    AffineTransform drawnWith;
};

void PrintTo (const ResamplingCase& c, std::ostream* out)
{
    *out << c.label;
}

class PictureResampling : public ::testing::TestWithParam<ResamplingCase>
{
};

TEST_P (PictureResampling, SharpOnlyWhereThePixelsMapOneToOne)
{
    const auto& c = GetParam();
    const auto chosen = kaver::resamplingFor (c.transform, c.screenScale);
    EXPECT_EQ (chosen.quality, c.quality);
    const float actual[] = { chosen.transform.mat00, chosen.transform.mat01, chosen.transform.mat02,
                             chosen.transform.mat10, chosen.transform.mat11, chosen.transform.mat12 };
    const float expected[] = { c.drawnWith.mat00, c.drawnWith.mat01, c.drawnWith.mat02,
                               c.drawnWith.mat10, c.drawnWith.mat11, c.drawnWith.mat12 };
    // Sharp draws get exact whole-pixel transforms; smooth ones keep theirs.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (actual[i], expected[i]) << "matrix element " << i;
}

// Upright at a whole-pixel offset, the picture is copied: low quality, as JUCE's plain blit. A
// quarter or half turn onto whole pixels stays exact but is read at pixel centres (high quality):
// JUCE's low-quality sampler would take the neighbouring pixel there. The float rounding of a
// quarter turn's sine and cosine counts as exact; the knob's smallest step (0.27 degrees) does not.
INSTANTIATE_TEST_SUITE_P (
    Cases, PictureResampling,
    ::testing::Values (
        ResamplingCase { "whole-pixel offset", AffineTransform::translation (16.0f, 19.0f), 1.0f, sharp,
                         AffineTransform::translation (16.0f, 19.0f) },
        ResamplingCase { "half-pixel offset rounds up", AffineTransform::translation (15.5f, -0.5f), 1.0f, sharp,
                         AffineTransform::translation (16.0f, 0.0f) },
        ResamplingCase { "a whole turn", turnedAbout47 (360.0f, 0.0f, -4.0f), 1.0f, sharp,
                         AffineTransform::translation (0.0f, -4.0f) },
        ResamplingCase { "a half turn", turnedAbout47 (180.0f, 0.0f, -4.0f), 1.0f, smooth,
                         { -1.0f, 0.0f, 94.0f, 0.0f, -1.0f, 98.0f } },
        ResamplingCase { "a quarter turn with a half-pixel offset", turnedAbout47 (90.0f, 15.5f, 19.0f), 1.0f, smooth,
                         { 0.0f, -1.0f, 75.0f, 1.0f, 0.0f, 16.0f } },
        ResamplingCase { "mirrored", AffineTransform::scale (-1.0f, 1.0f).translated (61.0f, 0.0f), 1.0f, smooth,
                         { -1.0f, 0.0f, 61.0f, 0.0f, 1.0f, 0.0f } },
        ResamplingCase { "turned by the smallest knob step", turnedAbout47 (0.27f, 15.5f, 19.0f), 1.0f, smooth,
                         turnedAbout47 (0.27f, 15.5f, 19.0f) },
        ResamplingCase { "turned by 45 degrees", turnedAbout47 (45.0f, 0.0f, 0.0f), 1.0f, smooth,
                         turnedAbout47 (45.0f, 0.0f, 0.0f) },
        ResamplingCase { "a 1x picture on a 2x screen", AffineTransform::translation (16.0f, 19.0f), 2.0f, smooth,
                         AffineTransform::translation (16.0f, 19.0f) },
        ResamplingCase { "a 2x picture on a 2x screen, offset to half a point",
                         AffineTransform::scale (0.5f).translated (15.5f, 19.25f), 2.0f, sharp,
                         AffineTransform::scale (0.5f).translated (15.5f, 19.5f) },
        ResamplingCase { "a 2x picture on a 1.5x screen", AffineTransform::scale (0.5f).translated (16.0f, 19.0f), 1.5f,
                         smooth, AffineTransform::scale (0.5f).translated (16.0f, 19.0f) }));

// What the renderer makes of it: a picture of distinct opaque pixels drawn square, upright or
// turned, arrives whole, each pixel where the whole-pixel transform puts its centre, and nothing
// bleeds into its neighbours.
struct SquareDrawCase
{
    const char* label;
    AffineTransform transform;
};

void PrintTo (const SquareDrawCase& c, std::ostream* out)
{
    *out << c.label;
}

class SquareDraw : public ::testing::TestWithParam<SquareDrawCase>
{
};

TEST_P (SquareDraw, EveryPixelArrivesWhole)
{
    juce::Image picture (juce::Image::ARGB, 7, 5, false);
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            picture.setPixelAt (x, y, juce::Colour (static_cast<juce::uint8> (10 + 35 * x),
                                                    static_cast<juce::uint8> (10 + 50 * y), 200));

    juce::Image canvas (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (canvas);
        kaver::drawPictureTransformed (g, picture, GetParam().transform);
    }

    const auto exact = kaver::resamplingFor (GetParam().transform, 1.0f).transform;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const auto centre = juce::Point<float> (static_cast<float> (x) + 0.5f, static_cast<float> (y) + 0.5f)
                                    .transformedBy (exact);
            const auto arrived = canvas.getPixelAt (static_cast<int> (std::floor (centre.x)),
                                                    static_cast<int> (std::floor (centre.y)));
            EXPECT_EQ (arrived.toString(), picture.getPixelAt (x, y).toString())
                << "picture pixel (" << x << ", " << y << ")";
        }

    int drawn = 0;
    for (int y = 0; y < canvas.getHeight(); ++y)
        for (int x = 0; x < canvas.getWidth(); ++x)
            drawn += canvas.getPixelAt (x, y).getAlpha() != 0 ? 1 : 0;
    EXPECT_EQ (drawn, picture.getWidth() * picture.getHeight());
}

// The picture's corner at (16.5, 18), turned about (20, 20), the middle of the canvas.
AffineTransform turnedOnCanvas (float degrees)
{
    return AffineTransform::translation (16.5f, 18.0f).rotated (juce::degreesToRadians (degrees), 20.0f, 20.0f);
}

INSTANTIATE_TEST_SUITE_P (Turns, SquareDraw,
                          ::testing::Values (SquareDrawCase { "upright", turnedOnCanvas (0.0f) },
                                             SquareDrawCase { "a quarter turn", turnedOnCanvas (90.0f) },
                                             SquareDrawCase { "a half turn", turnedOnCanvas (180.0f) },
                                             SquareDrawCase { "three quarters", turnedOnCanvas (270.0f) },
                                             SquareDrawCase { "two whole turns", turnedOnCanvas (720.0f) }));
} // namespace
