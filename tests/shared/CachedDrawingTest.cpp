// A control's drawing kept as an image of the screen's pixels above one pixel per unit: drawn again
// only when value, size or density change, placed with the same pixels as drawing it directly.
#include "shared/gui/CachedDrawing.h"
#include "support/RecordingGraphics.h"

#include <gtest/gtest.h>

using kaver::testing::samePixels;

namespace
{
// Counts its own calls, so a test can tell a fresh drawing from a kept image that was merely
// placed again.
struct CountedDrawing
{
    int paints = 0;

    // Opaque squares whose layout follows the value, so that a stale image shows.
    void paint (juce::Graphics& g, float value)
    {
        ++paints;
        g.setColour (juce::Colours::darkblue);
        g.fillRect (0, 0, 12, 10);
        g.setColour (juce::Colours::gold);
        // The gold square starts at x = 2 for 0.25, 4 for 0.5 and 6 for 0.75, so the values used
        // here give different pixels.
        g.fillRect (juce::roundToInt (value * 8.0f), 2, 4, 4);
    }
};

// Plays the screen: a fresh transparent image for each call, whose context carries the scale, so
// that draw works in units whatever the density.
juce::Image screenAt (float scale, const std::function<void (juce::Graphics&)>& draw)
{
    // 16 units a side leave room for the 12 by 12 area; at 1.5 that makes 24 pixels, at 2 it makes
    // 32.
    const auto side = static_cast<int> (std::ceil (16.0f * scale));
    juce::Image screen (juce::Image::ARGB, side, side, true);
    juce::Graphics g (screen);
    g.addTransform (juce::AffineTransform::scale (scale));
    draw (g);
    return screen;
}

TEST (CachedDrawing, OnAnOrdinaryScreenDrawsEveryTimeIntoTheContextItIsGiven)
{
    // One cache serves all three rounds, so a kept image would show as fewer than three paints.
    kaver::CachedDrawing cache;
    CountedDrawing drawing;
    for (int i = 0; i < 3; ++i)
        screenAt (1.0f, [&] (juce::Graphics& g)
                  { cache.draw (g, { 12, 10 }, 0.5f, [&] (juce::Graphics& inner)
                                { EXPECT_EQ (&inner, &g);
                                  drawing.paint (inner, 0.5f); }); });
    EXPECT_EQ (drawing.paints, 3);
}

TEST (CachedDrawing, AboveDrawsOncePerValueSizeAndDensityWithTheDirectDrawingsPixels)
{
    for (const auto scale : { 1.5f, 2.0f })
    {
        // A new cache and counter for each scale let the expected counts start again from one.
        kaver::CachedDrawing cache;
        CountedDrawing drawing;
        const auto throughCache = [&] (float value, juce::Rectangle<int> area)
        {
            return screenAt (scale, [&] (juce::Graphics& g)
                             { cache.draw (g, area, value, [&] (juce::Graphics& inner) { drawing.paint (inner, value); }); });
        };
        // Paints with its own counter, so the reference pictures do not add to drawing.paints.
        const auto direct = [&] (float value)
        {
            CountedDrawing uncounted;
            return screenAt (scale, [&] (juce::Graphics& g) { uncounted.paint (g, value); });
        };

        EXPECT_TRUE (samePixels (throughCache (0.25f, { 12, 10 }), direct (0.25f))) << scale;
        // The same request again: the pixels must still match although the count below stays at
        // one.
        EXPECT_TRUE (samePixels (throughCache (0.25f, { 12, 10 }), direct (0.25f))) << scale;
        EXPECT_EQ (drawing.paints, 1) << scale;

        EXPECT_TRUE (samePixels (throughCache (0.75f, { 12, 10 }), direct (0.75f))) << scale;
        EXPECT_EQ (drawing.paints, 2) << scale;
        // Only the height differs from the call before, so this third paint is due to the size
        // alone.
        throughCache (0.75f, { 12, 12 });
        EXPECT_EQ (drawing.paints, 3) << scale;
    }
}
} // namespace
