// Vintrel's control looks, painted through real JUCE controls into a recording context.
#include "support/RecordingGraphics.h"

#include "shared/gui/CachedPicture.h"
#include "vintrel/window/looks/CustomLookAndFeel.h"
#include "vintrel/window/looks/CustomLookAndFeel_MonitorBtn.h"
#include "vintrel/window/looks/CustomLookAndFeel_RotarySliderGreen.h"
#include "vintrel/window/looks/CustomLookAndFeel_RotarySliderRed.h"
#include "VintrelPictures.h"

#include <gtest/gtest.h>

#include <ostream>

using vintrel::CustomLookAndFeel;
using vintrel::CustomLookAndFeel_MonitorBtn;
using vintrel::CustomLookAndFeel_RotarySliderGreen;
using vintrel::CustomLookAndFeel_RotarySliderRed;
using vintrel::setupSquareLookAndFeelColours;

using kaver::testing::RecordingGraphics;
using kaver::testing::samePixels;
using kaver::testing::stripFrame;

namespace
{
// Where a test compares images with EXPECT_EQ, juce::Image's operator== asks whether both share
// the same pixel data, not whether they look alike. Those checks therefore pass only if the look
// draws the very picture the cache hands out here. Frames cut from a strip are compared with
// samePixels instead.
juce::Image picture (const VintrelPictures::Picture& embedded)
{
    return kaver::cachedPicture (embedded).getStandard();
}

// Paints the control with the look attached, as its window would.
std::vector<RecordingGraphics::Call> paintWith (juce::Component& control, juce::LookAndFeel& look)
{
    control.setLookAndFeel (&look);
    RecordingGraphics context;
    juce::Graphics g (context);
    control.paintEntireComponent (g, false);
    // The look must come off before it dies: callers keep it as a local, and JUCE asserts when a
    // look is destroyed while a component still refers to it.
    control.setLookAndFeel (nullptr);
    return context.images();
}

std::unique_ptr<juce::Slider> makeSlider (juce::Slider::SliderStyle style, int width, int height, double value)
{
    auto slider = std::make_unique<juce::Slider> (style, juce::Slider::NoTextBox);
    // The range goes in before the value, since setValue clamps and snaps to the range in force.
    // With 0 to 1 the value is also the share of the travel, and the step of 0.001 lets the
    // smallest knob case, 0.001, through unrounded.
    slider->setRange (0.0, 1.0, 0.001);
    slider->setBounds (0, 0, width, height);
    slider->setValue (value, juce::dontSendNotification);
    return slider;
}

// What one slider value must give: the top edges of bar and ball in the slider's pixels, and the
// ball's frame in its strip, counted from 0.
struct MainSliderCase
{
    double value;
    int barY, ballY, ballFrame;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// without it a failing case would be shown as raw bytes.
void PrintTo (const MainSliderCase& c, std::ostream* out)
{
    *out << "value " << c.value;
}

class MainSliderLook : public ::testing::TestWithParam<MainSliderCase>
{
};

TEST_P (MainSliderLook, BallThenBarAtTheirPlaces)
{
    const auto& c = GetParam();
    CustomLookAndFeel look;
    const auto slider = makeSlider (juce::Slider::LinearVertical, 337, 380, c.value);

    const auto calls = paintWith (*slider, look);
    // The fatal ASSERT ends the test here on a wrong count, before the indexing below could run
    // past the end of the vector.
    ASSERT_EQ (calls.size(), 2u);
    const auto ball = picture (VintrelPictures::rollingBallStrip);
    // The calls are in drawing order, so the ball lies beneath the bar.
    EXPECT_TRUE (samePixels (calls[0].image, stripFrame (ball, 3, c.ballFrame)));
    EXPECT_EQ (calls[0].x(), 132.0f);
    EXPECT_EQ (calls[0].y(), static_cast<float> (c.ballY));
    EXPECT_EQ (calls[1].image, picture (VintrelPictures::mainSliderBar));
    EXPECT_EQ (calls[1].x(), 0.0f);
    EXPECT_EQ (calls[1].y(), static_cast<float> (c.barY));

    // The places the window's scene takes to compose them are the ones drawn.
    slider->setLookAndFeel (&look);
    // paintWith took the look off again, so it is attached once more around this question.
    const auto thumb = look.thumbOf (*slider);
    slider->setLookAndFeel (nullptr);
    EXPECT_EQ (thumb.ball, juce::Rectangle<int> (132, c.ballY, ball.getWidth(), ball.getWidth()));
    // Frames are squares as wide as the strip, stacked downwards: at value 0.0 frame 2 starts two
    // widths below the strip's top.
    EXPECT_EQ (thumb.ballSource, juce::Rectangle<int> (0, c.ballFrame * ball.getWidth(), ball.getWidth(), ball.getWidth()));
    EXPECT_EQ (thumb.bar, juce::Point<int> (0, c.barY));
}

// Where something else draws the ball and bar, the look leaves that area out and draws the rest
// as before.
TEST (MainSliderLookLeavingOut, DrawsNothingInTheAreaAndTheSamePixelsOutsideIt)
{
    const auto slider = makeSlider (juce::Slider::LinearVertical, 337, 380, 0.5);
    // Each call makes its own look, so an area left out in one painting can't carry over into the
    // next.
    const auto painted = [&slider] (const juce::RectangleList<int>& leftOut)
    {
        CustomLookAndFeel look;
        look.leaveOut (leftOut);
        slider->setLookAndFeel (&look);
        auto image = slider->createComponentSnapshot (slider->getLocalBounds());
        slider->setLookAndFeel (nullptr);
        return image;
    };
    // At 0.5 the ball's top-left corner is at (132, 163), inside this area, so the hole really
    // cuts into the ball.
    const juce::Rectangle<int> overTheBall { 120, 150, 120, 60 };
    const auto whole = painted ({});
    const auto withHole = painted (overTheBall);
    // Guards against an empty proof: (170, 180) lies in the area left out, and if nothing were
    // painted there anyway, the hole would show nothing.
    ASSERT_GT (whole.getPixelAt (170, 180).getAlpha(), 0) << "the ball lies there";
    // ASSERT rather than EXPECT stops at the first wrong pixel; the image has 337 x 380 = 128060
    // of them.
    for (int y = 0; y < whole.getHeight(); ++y)
        for (int x = 0; x < whole.getWidth(); ++x)
            ASSERT_EQ (withHole.getPixelAt (x, y), overTheBall.contains (x, y) ? juce::Colours::transparentBlack : whole.getPixelAt (x, y))
                << x << ", " << y;
}

// From 0.0 to 1.0 the ball climbs 203 px (264 to 61) but the bar 202 (197 to -5), so their
// distance shrinks from 67 to 66. Half way the ball would be at 162.5, which is expected as 163.
// At 1.0 the bar starts 5 px above the control.
INSTANTIATE_TEST_SUITE_P (Values, MainSliderLook,
                          ::testing::Values (MainSliderCase { 0.0, 197, 264, 2 }, MainSliderCase { 0.5, 96, 163, 0 },
                                             MainSliderCase { 1.0, -5, 61, 0 }));

TEST (MainSliderLookFallback, OtherStylesGetJucesThumbInTheSquareColours)
{
    CustomLookAndFeel look;
    setupSquareLookAndFeelColours (look);
    EXPECT_EQ (look.findColour (juce::Slider::thumbColourId), juce::Colour (0xFFF2F2F2));
    EXPECT_EQ (look.findColour (juce::TextButton::buttonOnColourId), juce::Colours::red);
    EXPECT_EQ (look.findColour (juce::TextButton::textColourOnId), juce::Colours::white);

    // JUCE's thumb is a shaded ball, not a picture: painted for real, it shows as a light grey
    // disc at the value's place, and nothing else is drawn.
    const auto slider = makeSlider (juce::Slider::LinearHorizontal, 200, 30, 0.5);
    // The context's list holds pictures only, so an empty one doesn't show that a thumb was drawn;
    // the snapshot below does.
    EXPECT_TRUE (paintWith (*slider, look).empty());
    slider->setLookAndFeel (&look);
    const auto painted = slider->createComponentSnapshot (slider->getLocalBounds());
    slider->setLookAndFeel (nullptr);

    // Value 0.5 on a control of 200 x 30 puts the thumb's centre at (100, 15).
    const auto thumbCentre = painted.getPixelAt (100, 15);
    EXPECT_GT (thumbCentre.getAlpha(), 200);
    EXPECT_GT (thumbCentre.getBrightness(), 0.6f);
    EXPECT_LT (thumbCentre.getSaturation(), 0.1f) << "grey, as the square colours give it";
    // This point is at the thumb's height but 80 px to its left, where a track would run.
    EXPECT_EQ (painted.getPixelAt (20, 15).getAlpha(), 0) << "no track";
}

// The offset is applied first and then turned along with the picture. In the opposite order the
// picture would spin about the centre but keep an unturned offset. (47, 47) is the middle of the
// 94 px knobs.
juce::AffineTransform rotatedAboutKnobCentre (juce::Point<float> offset, float degrees)
{
    return juce::AffineTransform::translation (offset).rotated (juce::degreesToRadians (degrees), 47.0f, 47.0f);
}

// Compares within a tolerance because the sines and cosines of a turn are rounded floats, so even
// a full turn need not give exactly the matrix of no turn.
void expectTransform (const juce::AffineTransform& actual, const juce::AffineTransform& expected)
{
    const float a[] = { actual.mat00, actual.mat01, actual.mat02, actual.mat10, actual.mat11, actual.mat12 };
    const float e[] = { expected.mat00, expected.mat01, expected.mat02, expected.mat10, expected.mat11, expected.mat12 };
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR (a[i], e[i], 1e-4f) << "matrix element " << i;
}

// A turned picture and how it is drawn: where it stands square on the pixel grid (upright or
// turned by a multiple of 90 degrees) through an exact whole-pixel transform, the rest position's
// half pixel rounded up, and as a plain low-quality copy when upright; turned by any other angle,
// resampled smoothly.
struct TurnCase
{
    double value;
    juce::AffineTransform transform;
    juce::Graphics::ResamplingQuality quality;
};

void PrintTo (const TurnCase& c, std::ostream* out)
{
    *out << "value " << c.value;
}

// Low quality takes the nearest pixel, which on a whole-pixel shift copies the picture unchanged.
constexpr auto sharp = juce::Graphics::lowResamplingQuality;
constexpr auto smooth = juce::Graphics::highResamplingQuality;

// The expected matrix at 1.0 can be worked out by hand: the resting corner (15.5, 19) is (-31.5,
// -28) from the centre, a turn of 270 degrees makes that (-28, 31.5), and adding 47 gives (19,
// 78.5). The half pixel goes up to 79, just as 15.5 becomes 16 at value 0.0.
class WarmthKnobLook : public ::testing::TestWithParam<TurnCase>
{
};

TEST_P (WarmthKnobLook, FaceGlowTurningCapBezel)
{
    using namespace VintrelPictures;
    const auto& c = GetParam();
    CustomLookAndFeel_RotarySliderRed look;
    const auto knob = makeSlider (juce::Slider::RotaryHorizontalVerticalDrag, 94, 94, c.value);

    const auto calls = paintWith (*knob, look);
    // Four layers are expected at 0.0 too, where the glow is still drawn, with opacity 0.
    ASSERT_EQ (calls.size(), 4u);
    EXPECT_TRUE (samePixels (calls[0].image, stripFrame (picture (warmthKnobFaceStrip), 4, 0)));
    EXPECT_EQ (calls[0].x(), 2.0f);
    EXPECT_EQ (calls[0].y(), 2.0f);

    EXPECT_EQ (calls[1].image, picture (warmthKnobGlowRing));
    EXPECT_FLOAT_EQ (calls[1].opacity, static_cast<float> (c.value));
    EXPECT_EQ (calls[1].x(), 7.0f);
    EXPECT_EQ (calls[1].y(), 9.0f);

    EXPECT_EQ (calls[2].image, picture (warmthKnobCap));
    expectTransform (calls[2].transform, c.transform);
    // Opacity set on a Graphics stays in force for later drawing, so the cap must not inherit the
    // glow's: at 0.5 the glow has 0.5 and the cap 1.
    EXPECT_EQ (calls[2].opacity, 1.0f);
    EXPECT_EQ (calls[2].quality, c.quality);

    EXPECT_EQ (calls[3].image, picture (warmthKnobBezel));
    EXPECT_EQ (calls[3].transform, juce::AffineTransform());
    // Likewise the smooth resampling of a turned cap must not reach the bezel, which is never
    // turned.
    EXPECT_EQ (calls[3].quality, juce::Graphics::lowResamplingQuality);
}

// The cap's top-left corner rests at (15.5, 19) and turns through 270 degrees about (47, 47).
INSTANTIATE_TEST_SUITE_P (
    Positions, WarmthKnobLook,
    ::testing::Values (TurnCase { 0.0, juce::AffineTransform::translation (16.0f, 19.0f), sharp },
                       TurnCase { 0.001, rotatedAboutKnobCentre ({ 15.5f, 19.0f }, 0.27f), smooth },
                       TurnCase { 0.5, rotatedAboutKnobCentre ({ 15.5f, 19.0f }, 135.0f), smooth },
                       TurnCase { 1.0, { 0.0f, 1.0f, 19.0f, -1.0f, 0.0f, 79.0f }, smooth })); // 270 degrees

// Two turns are 720 degrees, so 0.125 means 90. The resting corner (0, -4) is (-47, -51) from the
// centre, which turns into (51, -47) and lands at (98, 0), the last column of that case's matrix.
// At 0.3 the angle is 216 degrees.
class OutputKnobLook : public ::testing::TestWithParam<TurnCase>
{
};

TEST_P (OutputKnobLook, StarMakesTwoTurnsAndItsGlowBrightens)
{
    using namespace VintrelPictures;
    const auto& c = GetParam();
    CustomLookAndFeel_RotarySliderGreen look;
    const auto knob = makeSlider (juce::Slider::RotaryHorizontalVerticalDrag, 94, 94, c.value);

    const auto calls = paintWith (*knob, look);
    ASSERT_EQ (calls.size(), 3u);
    EXPECT_TRUE (samePixels (calls[0].image, stripFrame (picture (outputKnobFaceStrip), 4, 0)));
    EXPECT_EQ (calls[0].x(), 0.0f);

    EXPECT_EQ (calls[1].image, picture (outputKnobStar));
    expectTransform (calls[1].transform, c.transform);
    EXPECT_EQ (calls[1].opacity, 1.0f);
    EXPECT_EQ (calls[1].quality, c.quality);
    EXPECT_EQ (calls[2].image, picture (outputKnobStarGlow));
    // The glow lies over the star and has to turn with it exactly, or its light would slip off the
    // star's points.
    expectTransform (calls[2].transform, c.transform);
    EXPECT_FLOAT_EQ (calls[2].opacity, static_cast<float> (c.value));
    EXPECT_EQ (calls[2].quality, c.quality);
}

// The star rests 4 px above the face's centre and makes two turns about (47, 47): at 0.5 it
// stands as at rest, at 0.25 upside down.
INSTANTIATE_TEST_SUITE_P (
    Positions, OutputKnobLook,
    ::testing::Values (TurnCase { 0.0, juce::AffineTransform::translation (0.0f, -4.0f), sharp },
                       TurnCase { 0.125, { 0.0f, -1.0f, 98.0f, 1.0f, 0.0f, 0.0f }, smooth },
                       TurnCase { 0.25, { -1.0f, 0.0f, 94.0f, 0.0f, -1.0f, 98.0f }, smooth },
                       TurnCase { 0.3, rotatedAboutKnobCentre ({ 0.0f, -4.0f }, 216.0f), smooth },
                       TurnCase { 0.5, juce::AffineTransform::translation (0.0f, -4.0f), sharp },
                       TurnCase { 1.0, juce::AffineTransform::translation (0.0f, -4.0f), sharp }));

TEST (OutputKnobLookTurns, HalfWayLooksLikeRestApartFromTheGlow)
{
    CustomLookAndFeel_RotarySliderGreen look;
    const auto rest = makeSlider (juce::Slider::RotaryHorizontalVerticalDrag, 94, 94, 0.0);
    const auto halfWay = makeSlider (juce::Slider::RotaryHorizontalVerticalDrag, 94, 94, 0.5);

    const auto atRest = paintWith (*rest, look);
    const auto atHalfWay = paintWith (*halfWay, look);
    ASSERT_EQ (atRest.size(), 3u);
    ASSERT_EQ (atHalfWay.size(), 3u);
    for (size_t layer = 0; layer < 3; ++layer)
    {
        // Adds the layer's index to failure messages, which would otherwise not tell the three
        // passes apart.
        SCOPED_TRACE (layer);
        EXPECT_TRUE (samePixels (atHalfWay[layer].image, atRest[layer].image));
        expectTransform (atHalfWay[layer].transform, atRest[layer].transform);
    }
    EXPECT_FLOAT_EQ (atRest[2].opacity, 0.0f);
    EXPECT_FLOAT_EQ (atHalfWay[2].opacity, 0.5f);
}

TEST (MonitorSwitchLook, LitStarWhileOffNothingWhileOn)
{
    CustomLookAndFeel_MonitorBtn look;
    juce::ToggleButton button;
    button.setBounds (0, 0, 24, 23);
    const auto strip = picture (VintrelPictures::monitorSwitchStrip);

    for (const auto on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);
        const auto calls = paintWith (button, look);
        // One picture is drawn in both states: the switch turned on shows frame 0 of the two, and
        // turned off frame 1.
        ASSERT_EQ (calls.size(), 1u);
        EXPECT_TRUE (samePixels (calls[0].image, stripFrame (strip, 2, on ? 0 : 1)));
        EXPECT_EQ (calls[0].x(), 0.0f);
        EXPECT_EQ (calls[0].y(), 0.0f);
    }
}
} // namespace
