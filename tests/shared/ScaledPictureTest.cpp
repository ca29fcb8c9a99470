// Pictures on screens of one and more pixels per unit: exactly as before at one, the doubled
// picture pixel for pixel at two, and the doubled one resampled at scales between.
#include "shared/gui/ScaledPicture.h"

#include <gtest/gtest.h>

namespace
{
// A picture whose every pixel differs from its neighbours, so that any shift, blend or mix-up of
// frames shows; `tint` tells the standard picture from the doubled one.
juce::Image patterned (int width, int height, juce::uint8 tint)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y,
                              juce::Colour (static_cast<juce::uint8> (x * 37 + y * 11),
                                            static_cast<juce::uint8> (y * 29 + x * 3), tint));
    return image;
}

// Two frames of 6 x 4 stacked, as the read-out strips are.
kaver::ScaledPicture strip()
{
    return {patterned (6, 8, 10), patterned (12, 16, 240)};
}

// What a window of 20 x 20 units shows at the scale, with `draw` painting it.
template <typename Draw> juce::Image screenAt (float scale, Draw&& draw)
{
    const auto side = static_cast<int> (std::ceil (20.0f * scale));
    juce::Image screen (juce::Image::ARGB, side, side, true);
    juce::Graphics g (screen);
    g.addTransform (juce::AffineTransform::scale (scale));
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    draw (g);
    return screen;
}

bool samePixels (const juce::Image& screen, juce::Point<int> at, const juce::Image& picture, juce::Rectangle<int> part)
{
    for (int y = 0; y < part.getHeight(); ++y)
        for (int x = 0; x < part.getWidth(); ++x)
            if (screen.getPixelAt (at.x + x, at.y + y).getARGB() !=
                picture.getPixelAt (part.getX() + x, part.getY() + y).getARGB())
                return false;
    return true;
}
} // namespace

TEST (ScaledPicture, AtOnePixelPerUnitDrawsAsJuceDrawsTheStandardPicture)
{
    const auto picture = strip();
    const auto ours = screenAt (1.0f,
                                [&] (juce::Graphics& g)
                                {
                                    kaver::drawPictureAt (g, picture, 3, 5);
                                    kaver::drawPicturePart (g, picture, {11, 2, 6, 4}, {0, 4, 6, 4});
                                    kaver::drawPicturePart (g, picture, {1, 14, 9, 5}, {0, 0, 6, 4}); // stretched
                                });
    const auto juces = screenAt (1.0f,
                                 [&] (juce::Graphics& g)
                                 {
                                     g.drawImageAt (picture.getStandard(), 3, 5);
                                     g.drawImage (picture.getStandard(), 11, 2, 6, 4, 0, 4, 6, 4);
                                     g.drawImage (picture.getStandard(), 1, 14, 9, 5, 0, 0, 6, 4);
                                 });

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ (ours.getPixelAt (x, y).getARGB(), juces.getPixelAt (x, y).getARGB()) << x << ", " << y;
}

TEST (ScaledPicture, AtTwoPixelsPerUnitTheDoubledPictureLandsPixelForPixel)
{
    const auto picture = strip();
    const auto screen =
        screenAt (2.0f,
                  [&] (juce::Graphics& g)
                  {
                      kaver::drawPictureAt (g, picture, 3, 5);
                      kaver::drawPicturePart (g, picture, {11, 2, 6, 4}, {0, 4, 6, 4}); // the second frame
                  });

    EXPECT_TRUE (samePixels (screen, {6, 10}, picture.getDoubled(), picture.getDoubled().getBounds()));
    EXPECT_TRUE (samePixels (screen, {22, 4}, picture.getDoubled(), {0, 8, 12, 8}));
}

// Between one and two (and above two) the doubled picture is the sharper source: resampled
// smoothly into the same rectangle, never the standard one blown up.
TEST (ScaledPicture, AtOtherDensitiesTheDoubledPictureFillsTheSameRectangle)
{
    const auto picture = strip();
    for (const auto scale : {1.25f, 1.5f, 3.0f})
    {
        const auto screen = screenAt (scale, [&] (juce::Graphics& g) { kaver::drawPictureAt (g, picture, 4, 4); });
        const auto inside = screen.getPixelAt (static_cast<int> (6.5f * scale), static_cast<int> (7.5f * scale));
        EXPECT_GT (inside.getBlue(), 200) << "drawn from the doubled picture at " << scale;
        EXPECT_EQ (screen.getPixelAt (static_cast<int> (3.0f * scale) - 1, static_cast<int> (6.0f * scale)).getAlpha(),
                   0)
            << "nothing left of the rectangle at " << scale;
        EXPECT_EQ (screen.getPixelAt (static_cast<int> (10.0f * scale) + 1, static_cast<int> (6.0f * scale)).getAlpha(),
                   0)
            << "nothing right of the rectangle at " << scale;
    }
}

TEST (ScaledPicture, WithoutADoubledPictureTheStandardOneIsScaledUp)
{
    const kaver::ScaledPicture picture { strip().getStandard(), juce::Image() };
    const auto screen = screenAt (2.0f, [&] (juce::Graphics& g) { kaver::drawPictureAt (g, picture, 3, 5); });
    EXPECT_LT (screen.getPixelAt (7, 11).getBlue(), 50);
    EXPECT_TRUE (kaver::pictureFor (picture, 2.0f) == picture.getStandard());
}

// Tiles and turned pictures follow the same rule: as JUCE draws them at one pixel per unit, from
// the doubled picture one to one at two.
TEST (ScaledPicture, TilesAndSquareTurnsTakeTheDoubledPictureOneToOne)
{
    const auto picture = strip();
    const auto tiledOurs = screenAt (1.0f, [&] (juce::Graphics& g) { kaver::fillWithTiledPicture (g, picture, -2, 3); });
    const auto tiledJuces = screenAt (1.0f, [&] (juce::Graphics& g)
    {
        g.setTiledImageFill (picture.getStandard(), -2, 3, 1.0f);
        g.fillAll();
    });
    EXPECT_TRUE (samePixels (tiledOurs, { 0, 0 }, tiledJuces, { 0, 0, 20, 20 }));

    const auto tiled = screenAt (2.0f, [&] (juce::Graphics& g) { kaver::fillWithTiledPicture (g, picture, -2, 3); });
    // The tile whose corner lies at (4, 3) units, (8, 6) on the screen.
    EXPECT_TRUE (samePixels (tiled, { 8, 6 }, picture.getDoubled(), picture.getDoubled().getBounds()));

    const auto turned = screenAt (2.0f, [&] (juce::Graphics& g)
    { kaver::drawPictureTransformed (g, picture, juce::AffineTransform::translation (3.0f, 5.0f)); });
    EXPECT_TRUE (samePixels (turned, { 6, 10 }, picture.getDoubled(), picture.getDoubled().getBounds()));
}
