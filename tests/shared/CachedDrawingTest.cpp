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
    kaver::CachedDrawing cache;
    CountedDrawing drawing;
    const juce::Component control;
    for (int i = 0; i < 3; ++i)
        screenAt (1.0f, [&] (juce::Graphics& g)
                  { cache.draw (g, control, { 12, 10 }, 0.5f, [&] (juce::Graphics& inner)
                                { EXPECT_EQ (&inner, &g);
                                  drawing.paint (inner, 0.5f); }); });
    EXPECT_EQ (drawing.paints, 3);
}

TEST (CachedDrawing, AboveDrawsOncePerValueSizeAndDensityWithTheDirectDrawingsPixels)
{
    for (const auto scale : { 1.5f, 2.0f })
    {
        kaver::CachedDrawing cache;
        CountedDrawing drawing;
        const juce::Component control;
        const auto throughCache = [&] (float value, juce::Rectangle<int> area)
        {
            return screenAt (scale, [&] (juce::Graphics& g)
                             { cache.draw (g, control, area, value, [&] (juce::Graphics& inner) { drawing.paint (inner, value); }); });
        };
        const auto direct = [&] (float value)
        {
            CountedDrawing uncounted;
            return screenAt (scale, [&] (juce::Graphics& g) { uncounted.paint (g, value); });
        };

        EXPECT_TRUE (samePixels (throughCache (0.25f, { 12, 10 }), direct (0.25f))) << scale;
        EXPECT_TRUE (samePixels (throughCache (0.25f, { 12, 10 }), direct (0.25f))) << scale;
        EXPECT_EQ (drawing.paints, 1) << scale;

        EXPECT_TRUE (samePixels (throughCache (0.75f, { 12, 10 }), direct (0.75f))) << scale;
        EXPECT_EQ (drawing.paints, 2) << scale;
        throughCache (0.75f, { 12, 12 });
        EXPECT_EQ (drawing.paints, 3) << scale;
    }
}

// What a knob draws: a picture at twice the density turned to the value over a face, both smooth
// at their edges, so that a kept image placed half a pixel off shows.
void drawKnobLike (juce::Graphics& g, float value)
{
    static const auto cap = []
    {
        juce::Image image (juce::Image::ARGB, 20, 20, true);
        juce::Graphics p (image);
        p.setColour (juce::Colours::white);
        p.fillEllipse (1.5f, 1.5f, 17.0f, 17.0f);
        p.setColour (juce::Colours::red);
        p.fillRect (9, 1, 2, 8);
        return image;
    }();
    g.setColour (juce::Colours::darkslategrey);
    g.fillEllipse (0.5f, 0.5f, 12.0f, 12.0f);
    kaver::drawPictureTransformed (
        g, cap, juce::AffineTransform::scale (0.5f).rotated (value * 4.7f, 5.0f, 5.0f).translated (1.5f, 1.5f));
}

// A knob of 14 x 14 units drawn through the cache or directly.
class Knob : public juce::Component
{
public:
    Knob (bool throughCache, float valueToShow) : cached (throughCache), value (valueToShow) { setSize (14, 14); }

    void paint (juce::Graphics& g) override
    {
        if (cached)
            cache.draw (g, *this, getLocalBounds(), value, [this] (juce::Graphics& inner) { drawKnobLike (inner, value); });
        else
            drawKnobLike (g, value);
    }

private:
    kaver::CachedDrawing cache;
    const bool cached;
    const float value;
};

// A window of 40 x 460 units holding one knob, at this scale: drawn whole into an image at the
// scale, as a snapshot is, or zoomed by its editor's transform inside a host's window.
juce::Image windowWithKnob (bool throughCache, float value, juce::Point<int> knobAt, float scale, bool zoomedInAHostWindow)
{
    juce::Component host, editor;
    Knob knob (throughCache, value);
    editor.setSize (40, 460);
    editor.addAndMakeVisible (knob);
    knob.setTopLeftPosition (knobAt);
    const auto pixels = [scale] (int units) { return static_cast<int> (std::ceil (static_cast<float> (units) * scale)); };
    juce::Image screen (juce::Image::ARGB, pixels (40), pixels (460), true);
    juce::Graphics g (screen);
    if (zoomedInAHostWindow)
    {
        host.setSize (pixels (40), pixels (460));
        host.addAndMakeVisible (editor);
        editor.setTransform (juce::AffineTransform::scale (scale));
        host.paintEntireComponent (g, false);
    }
    else
    {
        g.addTransform (juce::AffineTransform::scale (scale));
        editor.paintEntireComponent (g, false);
    }
    return screen;
}

// Vintrel's knobs sit at (14, 439), which lies on half pixels at 125 % and 150 %: the kept image
// must land on the screen's pixel grid where the direct drawing does.
TEST (CachedDrawing, PlacedWhereTheControlLiesHasTheDirectDrawingsPixels)
{
    const juce::Point<int> places[] = { { 0, 0 }, { 14, 439 }, { 1, 3 }, { 7, 0 } };
    for (const auto zoomed : { false, true })
        for (const auto scale : { 1.25f, 1.5f, 1.75f, 2.0f })
            for (const auto place : places)
                for (const auto value : { 0.0f, 0.3f })
                    EXPECT_TRUE (samePixels (windowWithKnob (true, value, place, scale, zoomed),
                                             windowWithKnob (false, value, place, scale, zoomed)))
                        << (zoomed ? "zoomed in a host's window" : "drawn into an image") << " at " << scale
                        << " with the knob at " << place.x << ", " << place.y << ", value " << value;
}
} // namespace
