// Vintrel's window on the screen: drags and clicks through its peer, and its knobs as the
// renderer draws them through the real component tree.
#include "support/HeldMakerSite.h"
#include "support/PeerMouse.h"

#include "shared/gui/CachedPicture.h"
#include "vintrel/window/PluginEditor.h"
#include "VintrelPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using vintrel::VintrelAudioProcessor;
using vintrel::VintrelAudioProcessorEditor;

namespace
{


class VintrelWindowOnScreen : public ::testing::Test
{
protected:
    VintrelWindowOnScreen()
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->timerCallback();
    }
    ~VintrelWindowOnScreen() override { makerSite.answer(); }

    juce::Slider& slider (const juce::String& name)
    {
        for (auto* child : editor->getChildren())
            if (auto* found = dynamic_cast<juce::Slider*> (child); found != nullptr && child->getName() == name)
                return *found;
        throw std::runtime_error ("no slider " + name.toStdString());
    }

    kaver::testing::HeldMakerSite makerSite;
    VintrelAudioProcessor processor { makerSite.origin() };
    std::unique_ptr<VintrelAudioProcessorEditor> editor = std::make_unique<VintrelAudioProcessorEditor> (processor);
    kaver::testing::PeerMouse mouse { *editor };
};
} // namespace

TEST_F (VintrelWindowOnScreen, ShiftMakesEveryDragFiveTimesFiner)
{
    for (const auto* name : { "Warmth", "Output", "Level" })
    {
        SCOPED_TRACE (name);
        auto& control = slider (name);
        const auto movedByDragUp = [&] (juce::ModifierKeys keys)
        {
            control.setValue (0.3, juce::dontSendNotification);
            mouse.holdKeys (keys);
            mouse.dragVertically (control.getBoundsInParent().getCentre().toFloat(), -100.0f);
            mouse.holdKeys ({});
            mouse.pause();
            return control.getValue() - 0.3;
        };

        const auto plain = movedByDragUp ({});
        const auto fine = movedByDragUp (juce::ModifierKeys::shiftModifier);
        EXPECT_NEAR (plain, 100.0 / 800.0, 0.0011); // 800 px cross the range
        EXPECT_NEAR (fine, plain / 5.0, 0.0011);     // to the slider's 0.001 step
    }
}

TEST_F (VintrelWindowOnScreen, DoubleClickOrAltClickReturnsAKnobToItsRest)
{
    struct Case
    {
        const char* control;
        double valueAfter;
    };
    const Case cases[] = { { "Warmth", 0.0 }, { "Output", 1.0 }, { "Level", 0.3 } }; // the main slider has no rest

    for (const auto altClick : { false, true })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (c.control) + (altClick ? ", Alt-click" : ", double-click"));
            auto& control = slider (c.control);
            control.setValue (0.3, juce::dontSendNotification);
            const auto centre = control.getBoundsInParent().getCentre().toFloat();
            mouse.returnToDefault (centre, altClick);
            EXPECT_EQ (control.getValue(), c.valueAfter);
        }
    }
}

namespace
{
// A compiled-in picture, looked up when the test runs.
struct Resource
{
    const VintrelPictures::Picture* embedded = nullptr;

    juce::Image load() const { return embedded != nullptr ? kaver::cachedPicture (*embedded).getStandard() : juce::Image(); }
};

// A knob's turned picture where it stands square on the pixel grid: every opaque picture pixel
// must reach the window unchanged, at the place the exact whole-pixel transform gives it. Pixels
// under a later layer (the warmth bezel) or under another control are not compared. The star is
// looked at only at rest, where its glow, drawn over it with the value as opacity, is invisible.
struct SquarePictureCase
{
    const char* label;
    const char* knob;
    juce::AudioParameterFloat* VintrelAudioProcessor::*parameter;
    float value;
    Resource turned;
    juce::AffineTransform drawnWith; // picture to knob, in whole pixels
    Resource coveredInKnob;          // drawn upright at the knob's corner, on top
};

void PrintTo (const SquarePictureCase& c, std::ostream* out)
{
    *out << c.label;
}

SquarePictureCase warmthCap (const char* label, float value, juce::AffineTransform drawnWith)
{
    using namespace VintrelPictures;
    return { label, "Warmth", &VintrelAudioProcessor::warmthParameter, value, { &warmthKnobCap }, drawnWith,
             { &warmthKnobBezel } };
}

SquarePictureCase outputStar (const char* label, float value, juce::AffineTransform drawnWith)
{
    using namespace VintrelPictures;
    return { label, "Output", &VintrelAudioProcessor::outputParameter, value, { &outputKnobStar }, drawnWith, {} };
}

bool transparentAt (const juce::Image& image, juce::Point<int> pixel)
{
    return ! image.isValid() || ! image.getBounds().contains (pixel)
        || image.getPixelAt (pixel.x, pixel.y).getAlpha() == 0;
}

class VintrelKnobPicture : public VintrelWindowOnScreen, public ::testing::WithParamInterface<SquarePictureCase>
{
};
} // namespace

TEST_P (VintrelKnobPicture, StandingSquareItIsThePicturePixelForPixel)
{
    const auto& c = GetParam();
    auto& knob = slider (c.knob);
    (processor.*c.parameter)->setValueNotifyingHost (c.value);
    editor->timerCallback();
    ASSERT_EQ (knob.getValue(), static_cast<double> (c.value));
    const auto window = editor->createComponentSnapshot (editor->getLocalBounds());
    const auto turned = c.turned.load();
    const auto coveredInKnob = c.coveredInKnob.load();

    int compared = 0;
    for (int y = 0; y < turned.getHeight(); ++y)
        for (int x = 0; x < turned.getWidth(); ++x)
        {
            const auto colour = turned.getPixelAt (x, y);
            if (colour.getAlpha() != 255)
                continue;
            const auto centre = juce::Point<float> (static_cast<float> (x) + 0.5f, static_cast<float> (y) + 0.5f)
                                    .transformedBy (c.drawnWith);
            const juce::Point<int> inKnob { static_cast<int> (std::floor (centre.x)),
                                            static_cast<int> (std::floor (centre.y)) };
            const auto inWindow = knob.getPosition() + inKnob;
            if (! knob.getLocalBounds().contains (inKnob) || ! transparentAt (coveredInKnob, inKnob)
                || editor->getComponentAt (inWindow) != &knob)
                continue;

            ++compared;
            ASSERT_EQ (window.getPixelAt (inWindow.x, inWindow.y).toString(), colour.toString())
                << "picture pixel (" << x << ", " << y << ") at " << inWindow.toString();
        }
    EXPECT_GT (compared, 500);
}

// At rest the cap's top-left corner is at (15.5, 19): it is drawn at (16, 19), the half pixel
// rounded up; turned by 270 degrees about (47, 47) the half pixel goes into y. The star rests
// 4 px above the face's centre.
INSTANTIATE_TEST_SUITE_P (
    Angles, VintrelKnobPicture,
    ::testing::Values (warmthCap ("cap at rest", 0.0f, juce::AffineTransform::translation (16.0f, 19.0f)),
                       warmthCap ("cap turned 270 degrees", 1.0f, { 0.0f, 1.0f, 19.0f, -1.0f, 0.0f, 79.0f }),
                       outputStar ("star at rest", 0.0f, juce::AffineTransform::translation (0.0f, -4.0f))));
