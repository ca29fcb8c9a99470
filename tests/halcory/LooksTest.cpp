// Halcory's looks drawn into a recording context, through real controls of the editor's sizes:
// which frame of which strip lands where.
#include "PaintedPictures.h"

#include "halcory/window/Pictures.h"
#include "halcory/window/looks/CustomLookAndFeel_MainSlider.h"
#include "halcory/window/looks/CustomLookAndFeel_MuteBtn.h"
#include "halcory/window/looks/CustomLookAndFeel_RatioRotarySlider.h"
#include "halcory/window/looks/CustomLookAndFeel_RotarySlider.h"
#include "halcory/window/looks/SharedButtonLooks.h"

#include <gtest/gtest.h>

using namespace halcory; // the looks under test

using halcory::testing::frameShown;
using halcory::testing::imagesPainted;
using kaver::testing::RecordingGraphics;

namespace
{
// A slider as the editor sets it up, with a look of its own.
struct LookedSlider
{
    // The slider does not own the look, so the caller has to keep the look alive for as long as
    // this object.
    LookedSlider (juce::LookAndFeel& look, juce::Slider::SliderStyle style, int width, int height, double value)
    {
        slider.setSliderStyle (style);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (0.0, 1.0, 0.001);
        slider.setValue (value, juce::dontSendNotification);
        slider.setSize (width, height);
        slider.setLookAndFeel (&look);
    }
    // JUCE wants a look detached from its components before the look is destroyed.
    ~LookedSlider() { slider.setLookAndFeel (nullptr); }

    juce::Slider slider;
};

struct KnobCase
{
    double value;
    int frame;
};

// The control takes the size of one frame, the strip's height divided by the frame count, so the
// picture should fill it unscaled. The frame is recognised by its pixels, since the painted image
// is a cut-out and not the strip itself.
void expectKnobFrame (juce::LookAndFeel& look, const KnobCase& knob, const juce::Image& strip, int frameCount)
{
    LookedSlider control (look, juce::Slider::RotaryVerticalDrag, strip.getWidth(), strip.getHeight() / frameCount,
                          knob.value);
    const auto images = imagesPainted (control.slider);
    ASSERT_EQ (images.size(), 1u);
    EXPECT_EQ (images[0].area, control.slider.getLocalBounds().toFloat());
    EXPECT_EQ (images[0].quality, juce::Graphics::lowResamplingQuality);
    EXPECT_EQ (frameShown (images[0].image, strip, frameCount), knob.frame) << "at " << knob.value;
}

TEST (HalcoryLooks, KnobShowsTheTruncatedFrame)
{
    CustomLookAndFeel_RotarySlider look;
    // The frame is value * 49 without its fraction: 0.5 gives 24.5 and so 24, and 0.999 gives
    // 48.95 and so 48. Only 1.0 reaches the last frame.
    for (const auto knob : { KnobCase { 0.0, 0 }, { 0.5, 24 }, { 0.999, 48 }, { 1.0, 49 } })
        expectKnobFrame (look, knob, kaver::cachedPicture (halcory::Pictures::knobStrip).getStandard(), 50);
}

TEST (HalcoryLooks, RatioKnobRunsItsStripBackwards)
{
    CustomLookAndFeel_RatioRotarySlider look;
    // Counted down from 47 by the whole part of value * 47: at 0.5 that is 47 - 23 = 24.
    for (const auto knob : { KnobCase { 0.0, 47 }, { 0.5, 24 }, { 1.0, 0 } })
        expectKnobFrame (look, knob, kaver::cachedPicture (halcory::Pictures::ratioKnobStrip).getStandard(), 48);
}

// One fader position: the rows cut out of a bar strip, the top edge at which they land, and the
// top edge of the cap.
struct FaderCase
{
    double value;
    bool upperStrip; // which bar strip shows
    int firstRow, rows;
    int barY, capY;
};

TEST (HalcoryLooks, FaderPlacesBarAndCapFromTheValue)
{
    // The cap's top edge is 276 * (1 - value), so 0.75 gives 69. The upper strip is cut from its
    // top and keeps its end, as 65 + 85 = 150 shows, while the lower strip always starts at row 0
    // and loses rows at its end.
    const FaderCase cases[] = {
        { 1.0, true, 0, 150, 60, 0 },     { 0.75, true, 65, 85, 123, 69 },  { 0.5, false, 0, 20, 180, 138 },
        { 0.25, false, 0, 85, 177, 207 }, { 0.0, false, 0, 150, 175, 276 },
    };
    CustomLookAndFeel_MainSlider look;
    for (const auto& fader : cases)
    {
        SCOPED_TRACE (fader.value);
        LookedSlider control (look, juce::Slider::LinearVertical, 220, 535, fader.value);
        const auto images = imagesPainted (control.slider);
        // Bar first and cap second, so that the cap lies over the bar.
        ASSERT_EQ (images.size(), 2u);

        const auto& bar = images[0];
        const auto strip = fader.upperStrip ? kaver::cachedPicture (halcory::Pictures::faderBarUpper).getStandard() : kaver::cachedPicture (halcory::Pictures::faderBarLower).getStandard();
        // Cut from the strip afresh and compared by pixels, because the drawn part is an image of
        // its own.
        const auto rowsShown = strip.getClippedImage ({ 0, fader.firstRow, 10, fader.rows });
        EXPECT_TRUE (kaver::testing::samePixels (bar.image, rowsShown));
        EXPECT_EQ (bar.x(), 122.0f);
        EXPECT_EQ (bar.y(), static_cast<float> (fader.barY));

        const auto& cap = images[1];
        EXPECT_EQ (cap.image, kaver::cachedPicture (halcory::Pictures::faderCap).getStandard());
        EXPECT_EQ (cap.x(), 0.0f);
        EXPECT_EQ (cap.y(), static_cast<float> (fader.capY));
    }
}

TEST (HalcoryLooks, HorizontalFaderKeepsTheStockThumb)
{
    CustomLookAndFeel_MainSlider look;
    LookedSlider control (look, juce::Slider::LinearHorizontal, 220, 40, 0.5);

    RecordingGraphics context;
    juce::Graphics g (context);
    control.slider.paintEntireComponent (g, false);

    // JUCE's stock thumb is a filled path and no picture. No image together with at least one path
    // means that the look left this style to the base class.
    EXPECT_TRUE (context.images().empty());
    const auto& calls = context.getCalls();
    EXPECT_TRUE (std::any_of (calls.begin(), calls.end(),
                              [] (const auto& call) { return call.kind == RecordingGraphics::Kind::fillPath; }));
}

struct SwitchCase
{
    bool on;
    bool enabled;
};

// Returns the caller's own button, with the look still attached. The caller has to detach it
// before the look goes away.
juce::ToggleButton& lookedSwitch (juce::ToggleButton& button, juce::LookAndFeel& look, int size, SwitchCase state)
{
    button.setSize (size, size);
    button.setToggleState (state.on, juce::dontSendNotification);
    button.setEnabled (state.enabled);
    button.setLookAndFeel (&look);
    return button;
}

TEST (HalcoryLooks, MuteKeyCoversTheButtonWhenOnAndDrawsNothingWhenOff)
{
    CustomLookAndFeel_MuteBtn look;
    for (const bool on : { false, true })
    {
        juce::ToggleButton button;
        const auto images = imagesPainted (lookedSwitch (button, look, 133, { on, true }));
        // Detached before the checks, because a failing ASSERT leaves the function at once.
        button.setLookAndFeel (nullptr);

        if (! on)
        {
            // Off is part of the background picture, so the key must add nothing of its own.
            EXPECT_TRUE (images.empty());
            continue;
        }
        ASSERT_EQ (images.size(), 1u);
        EXPECT_EQ (images[0].image, kaver::cachedPicture (halcory::Pictures::muteKeyLit).getStandard());
        EXPECT_EQ (images[0].area, juce::Rectangle<float> (0, 0, 133, 133));
    }
}

TEST (HalcoryLooks, PowerSwitchShowsItsFrameWhateverTheEnabledState)
{
    CustomLookAndFeel_EnableBtn look;
    const auto strip = kaver::cachedPicture (halcory::Pictures::powerSwitchStrip).getStandard();
    // All four combinations, since a disabled switch has to look the same as an enabled one.
    for (const auto state : { SwitchCase { false, true }, { true, true }, { false, false }, { true, false } })
    {
        juce::ToggleButton button;
        const auto images = imagesPainted (lookedSwitch (button, look, 44, state));
        button.setLookAndFeel (nullptr);

        ASSERT_EQ (images.size(), 1u);
        EXPECT_EQ (images[0].area, juce::Rectangle<float> (0, 0, 44, 44));
        // The strip holds two frames, off at 0 and on at 1.
        EXPECT_EQ (frameShown (images[0].image, strip, 2), state.on ? 1 : 0)
            << "on " << state.on << ", enabled " << state.enabled;
    }
}
} // namespace
