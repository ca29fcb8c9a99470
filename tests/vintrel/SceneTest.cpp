// The scene's moving parts: the level picture, shooting stars and the city's window lights.
#include "SceneDraws.h"
#include "support/RecordingGraphics.h"

#include "VintrelPictures.h"
#include "vintrel/window/scene/MeterPicture.h"
#include "vintrel/window/scene/SeeThroughArea.h"
#include "vintrel/window/scene/ShootingStars.h"
#include "vintrel/window/scene/WindowLights.h"

#include <gtest/gtest.h>

using kaver::testing::RecordingGraphics;
using vintrel::testing::entryOffsetAt;
using vintrel::testing::firstBirthTimeFrom;

namespace
{
TEST (MeterPicture, KeepsTheLastTwentyLevelsLimitedToFullScale)
{
    vintrel::MeterPicture meter;
    for (const auto level : meter.getHistory())
        EXPECT_EQ (level, 0.5);

    // Nineteen updates and the capped one below fill all twenty places, so every initial 0.5 is
    // pushed out and the oldest level, 0.01, is in front.
    for (int i = 1; i <= 19; ++i)
        meter.update (0.01 * i);
    meter.update (1.7);

    EXPECT_DOUBLE_EQ (meter.getHistory().front(), 0.01);
    EXPECT_DOUBLE_EQ (meter.getHistory()[18], 0.19);
    EXPECT_EQ (meter.getHistory().back(), 1.0);
}

// The red limits here and in isFaintBlue exclude each other, so no pixel can count as both spindle
// and history bar.
bool isPink (juce::Colour c)
{
    return c.getAlpha() > 100 && c.getRed() > 150;
}

bool isFaintBlue (juce::Colour c)
{
    return c.getAlpha() > 20 && c.getBlue() > 150 && c.getRed() < 30;
}

TEST (MeterPicture, SpindleTallestInTheMiddleOverTheHistoryBars)
{
    vintrel::MeterPicture meter;
    meter.update (1.0);
    const auto& image = meter.getImage();
    ASSERT_EQ (image.getWidth(), 96);
    ASSERT_EQ (image.getHeight(), 112);

    // Columns sit at i * 96 / 19 px. Column 9 reaches the picture's edges; column 1 only a ninth
    // of the way, and the older levels' faint bars (0.5: a quarter of the height each way) show
    // above and below it.
    EXPECT_TRUE (isPink (image.getPixelAt (45, 2)));
    EXPECT_TRUE (isPink (image.getPixelAt (45, 109)));
    EXPECT_TRUE (isPink (image.getPixelAt (5, 56)));
    // Half the height is 56 px. A ninth of it is about 6, so column 1's spindle ends near y 50,
    // while the bars run from about 28 to 84: y 40 and y 30 lie in them, y 20 above.
    EXPECT_FALSE (isPink (image.getPixelAt (5, 40)));
    EXPECT_TRUE (isFaintBlue (image.getPixelAt (5, 40)));
    EXPECT_TRUE (isFaintBlue (image.getPixelAt (0, 30)));
    EXPECT_EQ (image.getPixelAt (0, 20).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (2, 56).getAlpha(), 0); // between columns
}

// Scans the middle column, where the spindle would be tallest, over its full height.
TEST (MeterPicture, SilenceLeavesOnlyTheHistory)
{
    vintrel::MeterPicture meter;
    meter.update (0.0);
    const auto& image = meter.getImage();
    for (int y = 0; y < image.getHeight(); ++y)
        EXPECT_FALSE (isPink (image.getPixelAt (45, y))) << y;
}

// The sky as a tick moves it on, then drawn.
void advanceAndPaint (vintrel::ShootingStars& stars, juce::Graphics& g, const kaver::ScaledPicture& star, juce::int64 now)
{
    stars.advance (now, star.getBounds());
    stars.paint (g, star, now);
}

TEST (ShootingStars, BornAtTheRightEdgeTravellingDownToTheLeftThenForgotten)
{
    const kaver::ScaledPicture star { juce::Image (juce::Image::ARGB, 191, 187, true), juce::Image() };
    const auto birth = firstBirthTimeFrom (1'700'000'000'000);
    vintrel::ShootingStars stars;

    RecordingGraphics context;
    juce::Graphics g (context);
    advanceAndPaint (stars, g, star, birth);
    ASSERT_EQ (stars.getStars().size(), 1u);
    EXPECT_EQ (stars.getStars()[0].yOffset, entryOffsetAt (birth));

    context.clear();
    advanceAndPaint (stars, g, star, birth + 500); // 200 px along each axis; no new check within 3 s
    ASSERT_EQ (context.images().size(), 1u);
    EXPECT_EQ (context.images()[0].x(), 150.0f);
    EXPECT_EQ (context.images()[0].y(), static_cast<float> (200 + entryOffsetAt (birth)));

    advanceAndPaint (stars, g, star, birth + 1352); // 540 px: still just inside
    EXPECT_EQ (stars.getStars().size(), 1u);
    advanceAndPaint (stars, g, star, birth + 1355); // 542 px: left the window
    EXPECT_TRUE (stars.getStars().empty());
}

TEST (ShootingStars, ChecksAtMostEveryThreeSeconds)
{
    const kaver::ScaledPicture star { juce::Image (juce::Image::ARGB, 191, 187, true), juce::Image() };
    vintrel::ShootingStars stars;
    RecordingGraphics context;
    juce::Graphics g (context);

    auto now = firstBirthTimeFrom (1'700'000'000'000);
    advanceAndPaint (stars, g, star, now);
    const auto nextBirth = firstBirthTimeFrom (now + 1);
    advanceAndPaint (stars, g, star, juce::jmin (nextBirth, now + 3000));
    EXPECT_EQ (stars.getStars().size(), 1u);
}

TEST (ShootingStars, PaintingMovesNothing)
{
    const kaver::ScaledPicture star { juce::Image (juce::Image::ARGB, 191, 187, true), juce::Image() };
    vintrel::ShootingStars stars;
    RecordingGraphics context;
    juce::Graphics g (context);

    const auto birth = firstBirthTimeFrom (1'700'000'000'000);
    stars.paint (g, star, birth);
    EXPECT_TRUE (stars.getStars().empty()) << "a paint gave birth to a star";
    stars.advance (birth, star.getBounds());
    stars.paint (g, star, birth + 5000); // long gone, but only a tick forgets it
    EXPECT_EQ (stars.getStars().size(), 1u);
}

TEST (WindowLights, ShuffledAtTheFirstPaintThenEveryFiveSeconds)
{
    vintrel::WindowLights lights;
    const juce::int64 start = 1'700'000'000'000;
    const auto litNow = [&lights] {
        std::array<bool, 4> lit {};
        for (int i = 0; i < 4; ++i)
            lit[static_cast<size_t> (i)] = lights.isLit (i);
        return lit;
    };

    lights.shuffleIfDue (start);
    EXPECT_EQ (litNow(), vintrel::testing::windowLightsAt (start));
    // Exactly 5000 ms is not yet due, so the first pattern stays; one more millisecond triggers
    // the next shuffle.
    lights.shuffleIfDue (start + 5000);
    EXPECT_EQ (litNow(), vintrel::testing::windowLightsAt (start));
    lights.shuffleIfDue (start + 5001);
    EXPECT_EQ (litNow(), vintrel::testing::windowLightsAt (start + 5001));
}
} // namespace

namespace
{
juce::Image picture (const VintrelPictures::Picture& embedded)
{
    return juce::ImageCache::getFromMemory (embedded.data, embedded.size);
}

// The sky painted as the window does, with or without leaving out what the skyline covers.
juce::Image paintLayers (bool onlyWhereSeen)
{
    using namespace VintrelPictures;
    const auto skyline = picture (citySkyline);

    juce::Image canvas (juce::Image::RGB, 350, 600, true);
    juce::Graphics g (canvas);
    g.saveState();
    if (onlyWhereSeen)
        g.reduceClipRegion (vintrel::seeThroughBands (skyline, {}, { 350, 600 }, 20));
    g.drawImageAt (picture (skyGradient), 0, 0);
    g.setTiledImageFill (picture (starFieldDense), -123, 0, 1.0f);
    g.fillAll();
    g.setOpacity (0.8f);
    g.drawImageAt (picture (heartGlow), 4, 103);
    g.drawImageAt (picture (shootingStar), 200, -40);
    g.restoreState();
    g.drawImageAt (skyline, 0, 0);
    return canvas;
}
} // namespace

TEST (SeeThroughBands, LeavingOutCoveredWorkChangesNoPixel)
{
    EXPECT_TRUE (kaver::testing::samePixels (paintLayers (true), paintLayers (false)));
}

TEST (SeeThroughBands, HoldWhatIsNotFullyOpaqueWithTheMarginAndLeaveOutTheRest)
{
    juce::Image picture (juce::Image::ARGB, 40, 40, true);
    picture.clear (picture.getBounds(), juce::Colours::red);
    const juce::Point<int> seeThrough[] = { { 20, 5 }, { 25, 30 } };
    picture.setPixelAt (seeThrough[0].x, seeThrough[0].y, juce::Colours::red.withAlpha (0.99f));
    picture.setPixelAt (seeThrough[1].x, seeThrough[1].y, juce::Colours::transparentBlack);

    const juce::Point<int> at { 10, 10 };
    const auto bands = vintrel::seeThroughBands (picture, at, { 10, 10, 40, 40 }, 10);
    for (const auto pixel : seeThrough)
        for (const auto dy : { -2, 0, 2 })
            for (const auto dx : { -2, 0, 2 })
                EXPECT_TRUE (bands.containsPoint (pixel + at + juce::Point<int> (dx, dy))) << pixel.toString() << " by " << dx << ", " << dy;
    // Rows 10 ... 19 of the picture and its far corners hold nothing that shows through.
    EXPECT_FALSE (bands.intersectsRectangle ({ 10, 24, 40, 4 }));
    EXPECT_FALSE (bands.containsPoint ({ 10, 10 }));
    EXPECT_FALSE (bands.containsPoint ({ 49, 49 }));
    EXPECT_EQ (bands.getBounds(), juce::Rectangle<int> (28, 13, 10, 30)); // the margin round both

    // Two see-through places far apart in the same rows are two rectangles, not the span between.
    juce::Image wide (juce::Image::ARGB, 80, 10, true);
    wide.clear (wide.getBounds(), juce::Colours::red);
    wide.setPixelAt (5, 5, juce::Colours::transparentBlack);
    wide.setPixelAt (70, 5, juce::Colours::transparentBlack);
    const auto apart = vintrel::seeThroughBands (wide, {}, wide.getBounds(), 10);
    EXPECT_TRUE (apart.containsPoint ({ 5, 5 }) && apart.containsPoint ({ 70, 5 }));
    EXPECT_FALSE (apart.containsPoint ({ 38, 5 }));

    // Open across its top rows and only in the middle below, as the panel is above the knobs: the
    // band follows the narrowing, so the opaque sides below the open strip are left out.
    juce::Image narrowing (juce::Image::ARGB, 80, 40, true);
    narrowing.clear (narrowing.getBounds(), juce::Colours::red);
    narrowing.clear ({ 0, 0, 80, 4 });
    narrowing.clear ({ 30, 4, 20, 36 });
    const auto fitted = vintrel::seeThroughBands (narrowing, {}, narrowing.getBounds(), 40);
    EXPECT_TRUE (fitted.containsPoint ({ 1, 1 }) && fitted.containsPoint ({ 78, 2 }) && fitted.containsPoint ({ 40, 30 }));
    EXPECT_FALSE (fitted.intersectsRectangle ({ 0, 10, 26, 30 }));
    EXPECT_FALSE (fitted.intersectsRectangle ({ 54, 10, 26, 30 }));

    // Not covering the window, the picture hides nothing; an opaque picture hides everything.
    EXPECT_EQ (vintrel::seeThroughBands (picture, at, { 0, 0, 60, 60 }, 10).getBounds(), juce::Rectangle<int> (0, 0, 60, 60));
    EXPECT_TRUE (vintrel::seeThroughBands (juce::Image (juce::Image::RGB, 6, 3, true), {}, { 0, 0, 6, 3 }, 10).isEmpty());
}
