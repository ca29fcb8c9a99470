// The kit's two button looks: which frame of the enable strip shows, and the badge's picture.
#include "support/RecordingGraphics.h"
#include "shared/gui/CustomLookAndFeel_EnableBtn.h"
#include "shared/gui/CustomLookAndFeel_NoticationBtn.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
using kaver::testing::RecordingGraphics;

// A strip of two 44 by 44 frames, dark red above orange, so the colour tells which frame was
// drawn. It is a plain function because EnableLook takes its address as a template argument. The
// image is built on the first call and shared by later ones.
kaver::ScaledPicture twoFrameStrip()
{
    static const auto strip = [] {
        juce::Image image (juce::Image::ARGB, 44, 88, true);
        image.clear ({ 0, 0, 44, 44 }, juce::Colours::darkred);
        image.clear ({ 0, 44, 44, 44 }, juce::Colours::orange);
        return image;
    }();
    return { strip, juce::Image() };
}

using EnableLook = kaver::CustomLookAndFeel_EnableBtn<juce::LookAndFeel_V4, &twoFrameStrip>;
using BadgeLook = kaver::CustomLookAndFeel_NoticationBtn<juce::LookAndFeel_V4>;

// The arguments for drawTickBox and the frame expected from them: 0 is the upper one, 1 the lower.
struct SwitchCase
{
    bool ticked;
    bool enabled;
    bool highlighted;
    bool down;
    int frame;
};

void PrintTo (const SwitchCase& c, std::ostream* out)
{
    *out << (c.ticked ? "ticked" : "unticked") << (c.enabled ? "" : ", disabled") << (c.highlighted ? ", hovered" : "")
         << (c.down ? ", down" : "");
}

class EnableSwitchLook : public ::testing::TestWithParam<SwitchCase>
{
};

TEST_P (EnableSwitchLook, DrawsTheFrameOfTheToggleStateOnly)
{
    const auto& c = GetParam();
    EnableLook look;
    juce::ToggleButton button;
    // The look paints into this recorder instead of an image, so the test can read back the
    // drawing calls. It is declared before the Graphics that refers to it.
    RecordingGraphics context;
    juce::Graphics g (context);

    // JUCE's tick-box rectangle is ignored: the frame sits at the component's corner.
    look.drawTickBox (g, button, 4.0f, 6.0f, 20.0f, 20.0f, c.ticked, c.enabled, c.highlighted, c.down);

    const auto drawn = context.images();
    ASSERT_EQ (drawn.size(), 1u);
    EXPECT_EQ (drawn[0].x(), 0.0f);
    EXPECT_EQ (drawn[0].y(), 0.0f);
    EXPECT_EQ (drawn[0].quality, juce::Graphics::lowResamplingQuality);
    EXPECT_TRUE (kaver::testing::samePixels (drawn[0].image, kaver::testing::stripFrame (twoFrameStrip().getStandard(), 2, c.frame)));
}

// Disabled, hovered and pressed are combined with both toggle states; the expected frame follows
// ticked alone.
INSTANTIATE_TEST_SUITE_P (States, EnableSwitchLook,
                          ::testing::Values (SwitchCase { false, true, false, false, 0 },
                                             SwitchCase { true, true, false, false, 1 },
                                             SwitchCase { true, false, false, false, 1 },
                                             SwitchCase { false, false, true, true, 0 },
                                             SwitchCase { true, true, true, true, 1 }));

TEST (NoticeBadgeLook, RedDiscWithWhiteMarkWhateverTheButtonsState)
{
    BadgeLook look;
    juce::ImageButton button;
    button.setLookAndFeel (&look);
    // Larger than the 24 pixel disc both ways, so a disc stretched or centred to fit the button
    // would miss the expected area.
    button.setBounds (0, 0, 40, 30);
    // Each state has a picture, an opacity and an overlay of its own, which the look ignores.
    const juce::Image normal (juce::Image::ARGB, 30, 20, true), over (juce::Image::ARGB, 20, 10, true),
        down (juce::Image::ARGB, 10, 5, true);
    button.setImages (false, false, false, normal, 1.0f, {}, over, 0.5f, juce::Colours::blue, down, 0.2f,
                      juce::Colours::green);

    for (const auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
    {
        SCOPED_TRACE (state);
        button.setState (state);
        // Makes sure the button took the state; otherwise the loop could test the same one three
        // times.
        ASSERT_EQ (button.getState(), state);
        RecordingGraphics context;
        juce::Graphics g (context);
        button.paintEntireComponent (g, false);

        const auto& calls = context.getCalls();
        // The disc must come first, or it would cover the mark. Checking the count also keeps the
        // indexing below in range.
        ASSERT_EQ (calls.size(), 2u);
        EXPECT_EQ (calls[0].kind, RecordingGraphics::Kind::fillPath);
        EXPECT_EQ (calls[0].colour, juce::Colours::red);
        EXPECT_EQ (calls[0].opacity, 1.0f);
        EXPECT_EQ (calls[0].area, juce::Rectangle<float> (0.0f, 0.0f, 24.0f, 24.0f));
        EXPECT_EQ (calls[1].kind, RecordingGraphics::Kind::fillPath);
        EXPECT_EQ (calls[1].colour, juce::Colours::white);
        EXPECT_EQ (calls[1].opacity, 1.0f);
        // From x 10 to 14 the mark is centred on the disc's middle at 12. Bar and dot are filled
        // as one path, so this area encloses both.
        EXPECT_EQ (calls[1].area, juce::Rectangle<float> (10.0f, 4.0f, 4.0f, 17.0f)); // bar and dot
    }
    button.setLookAndFeel (nullptr);
}

TEST (NoticeBadgeLook, SmallerButtonClipsTheDisc)
{
    juce::ImageButton button;
    BadgeLook look;
    button.setLookAndFeel (&look);
    button.setBounds (0, 0, 16, 16);
    const juce::Image anyImage (juce::Image::ARGB, 1, 1, true); // a button without one paints nothing
    button.setImages (false, false, false, anyImage, 1.0f, {}, anyImage, 1.0f, {}, anyImage, 1.0f, {});

    const auto snapshot = button.createComponentSnapshot (button.getLocalBounds());
    EXPECT_EQ (snapshot.getWidth(), 16);
    // Each colour channel may be off by up to 7. The alpha limit keeps a pixel that was hardly
    // painted from passing.
    const auto nearly = [] (juce::Colour actual, juce::Colour expected) {
        return std::abs (actual.getRed() - expected.getRed()) < 8 && std::abs (actual.getGreen() - expected.getGreen()) < 8
            && std::abs (actual.getBlue() - expected.getBlue()) < 8 && actual.getAlpha() > 240;
    };
    EXPECT_TRUE (nearly (snapshot.getPixelAt (15, 8), juce::Colours::red)); // the disc runs on to the clipped edge
    // The unscaled mark covers x 10 to 14. Shrunk to fit 16 pixels it would end near 9.3, and this
    // pixel would be red.
    EXPECT_TRUE (nearly (snapshot.getPixelAt (11, 8), juce::Colours::white));
    // The look is declared after the button and so is destroyed first; the button has to let go of
    // it before that.
    button.setLookAndFeel (nullptr);
}
} // namespace
