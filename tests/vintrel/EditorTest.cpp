// Vintrel's window driven as a user and a host would: the timer pulling values, clicks and drags
// going to the host inside gestures, and what paint puts where.
#include "support/HeldMakerSite.h"
#include "support/LogoAndBadgeClicks.h"
#include "support/ParameterEvents.h"
#include "support/RecordingGraphics.h"
#include "support/PicturesOfAWindow.h"
#include "support/ZoomOfAWindow.h"

#include "host/MessagePump.h"
#include "shared/gui/CachedPicture.h"
#include "vintrel/window/PluginEditor.h"
#include "VintrelPictures.h"

#include <gtest/gtest.h>

#include <ostream>

using vintrel::VintrelAudioProcessor;
using vintrel::VintrelAudioProcessorEditor;

using kaver::testing::RecordingGraphics;
using testing_support::ParameterEvents;

namespace
{
using Events = std::vector<std::string>;

// The image comes from the shared picture cache. Checks such as opacityOf compare with ==, which
// for juce::Image means the same pixel data object and not equal pixels, so they find a picture
// only if the window drew that very cached image.
juce::Image picture (const VintrelPictures::Picture& embedded)
{
    return kaver::cachedPicture (embedded).getStandard();
}

// The window is built but not put on the desktop, so a test moves it forward by calling
// timerCallback() itself and paints into a recorder. Tests that need a real screen call
// addToDesktop() on their own.
class VintrelEditor : public ::testing::Test
{
protected:
    // The body of a destructor runs before the members go, so the site answers while the processor
    // and the editor still exist.
    ~VintrelEditor() override { makerSite.answer(); }

    // These three must stay in this order: the processor is built from the site's origin and the
    // editor from the processor. Destruction runs backwards, which JUCE needs, as an editor's
    // destructor calls into its processor.
    kaver::testing::HeldMakerSite makerSite;
    VintrelAudioProcessor processor { makerSite.origin() };
    std::unique_ptr<VintrelAudioProcessorEditor> editor = std::make_unique<VintrelAudioProcessorEditor> (processor);

    // Searches the direct children only. A child of the right name but another type is passed
    // over, and a miss throws, so a test stops with the name it asked for instead of using a null
    // pointer.
    template <typename ComponentType = juce::Component>
    ComponentType& child (const juce::String& nameOrId)
    {
        for (auto* component : editor->getChildren())
            if (component->getName() == nameOrId || component->getComponentID() == nameOrId)
                if (auto* typed = dynamic_cast<ComponentType*> (component))
                    return *typed;
        throw std::runtime_error ("no child " + nameOrId.toStdString());
    }

    // The value is in the host's range of 0 to 1, so a switch takes 0.0f or 1.0f. Listeners hear
    // this call too, which matters to tests that record events.
    static void set (juce::RangedAudioParameter& parameter, float value) { parameter.setValueNotifyingHost (value); }

    // A click as the mouse makes it: the button toggles itself, then tells its listeners. The
    // click arrives as a message.
    static void click (juce::Button& button)
    {
        struct Listener : juce::Button::Listener
        {
            void buttonClicked (juce::Button*) override { heard = true; }
            bool heard = false;
        } listener;
        button.addListener (&listener);
        button.triggerClick();
        // EXPECT and not ASSERT: if the click never arrives, the function must still go on to
        // remove the listener, or the button would keep a pointer to a local object that is gone.
        EXPECT_TRUE (host::runMessagesUntil ([&listener] { return listener.heard; }, 10000));
        button.removeListener (&listener);
    }

    // Calls the slider's mouse handlers directly, so it needs no window on the screen and is
    // finished when it returns. It presses at the slider's centre and releases at the centre plus
    // the distance given.
    static void drag (juce::Slider& slider, juce::Point<float> by)
    {
        const auto source = juce::Desktop::getInstance().getMainMouseSource();
        const auto start = slider.getLocalBounds().getCentre().toFloat();
        const auto now = juce::Time::getCurrentTime();
        const auto event = [&] (juce::Point<float> at) {
            // The empty braces are the modifier keys: none held, so this is a plain drag. The last
            // argument, whether the mouse has been dragged, is false for the press at the start
            // point and true once the position differs.
            return juce::MouseEvent (source, at, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, now, start, now, 1,
                                     at != start);
        };
        slider.mouseDown (event (start));
        // Positions are measured from the press and do not add up: a drag by -400 is reported at
        // -200 and then at -400. Two moves also show that a drag in several steps ends at the same
        // value.
        slider.mouseDrag (event (start + by / 2.0f));
        slider.mouseDrag (event (start + by));
        slider.mouseUp (event (start + by));
    }

    // What the window paints, layer by layer.
    std::vector<RecordingGraphics::Call> paintedImages()
    {
        // Nothing reaches a screen: the recorder stands in for the drawing context and keeps each
        // image with its place, opacity and resampling quality, in the order painted.
        RecordingGraphics context;
        juce::Graphics g (context);
        editor->paintLayerByLayer (g);
        return context.images();
    }

    // Compares pixels and not image identity, because a frame the test cuts from a strip need not
    // be the same image object as the one the window drew. The position must match exactly.
    static bool drawnAt (const std::vector<RecordingGraphics::Call>& calls, const juce::Image& image, int x, int y)
    {
        for (const auto& call : calls)
            if (kaver::testing::samePixels (call.image, image) && call.x() == static_cast<float> (x)
                && call.y() == static_cast<float> (y))
                return true;
        return false;
    }
};
} // namespace

TEST_F (VintrelEditor, TimerShowsTheParametersInTheirUnits)
{
    set (*processor.mainParameter, 0.5f);
    set (*processor.warmthParameter, 0.25f);
    editor->timerCallback();
    EXPECT_DOUBLE_EQ (editor->getMainDisplayValue(), 50.0);
    EXPECT_DOUBLE_EQ (editor->getWarmthDisplayValue(), 25.0);
    // 0.995 has no exact float form, hence the tolerance; 0.5 and 0.25 above have one and can be
    // compared as they are.
    EXPECT_NEAR (editor->getOutputDisplayValue(), -0.1, 1e-5); // the default 0.995

    // The unit changes only the readout: the same amount of 0.5 goes from 50 to 9 at the next
    // tick, while the sliders stay on their 0 to 1 scale.
    processor.isDecibel = true;
    editor->timerCallback();
    EXPECT_DOUBLE_EQ (editor->getMainDisplayValue(), 9.0);
    EXPECT_DOUBLE_EQ (child<juce::Slider> ("Level").getValue(), 0.5);
    EXPECT_DOUBLE_EQ (child<juce::Slider> ("Warmth").getValue(), 0.25);
}

TEST_F (VintrelEditor, TimerSendsNothingBackToTheHost)
{
    ParameterEvents events (processor);
    set (*processor.enableParameter, 0.0f);
    set (*processor.monitorParameter, 1.0f);
    set (*processor.outputParameter, 0.3f);
    // The three calls above are themselves heard as events. Emptying the list here means that
    // whatever is found after the tick came from the tick.
    events.events.clear();

    editor->timerCallback();

    EXPECT_EQ (events.events, Events {});
    EXPECT_FALSE (child<juce::ToggleButton> ("Enable").getToggleState());
    EXPECT_TRUE (child<juce::ToggleButton> ("Monitor").getToggleState());
    // The parameter holds the float nearest 0.3, which differs from the double 0.3. They agree
    // here because the slider rounds to its step of 0.001.
    EXPECT_DOUBLE_EQ (child<juce::Slider> ("Output").getValue(), 0.3);
}

TEST_F (VintrelEditor, SwitchClickIsOneGesture)
{
    // A click flips what the button shows, so the tick first brings the buttons in line with the
    // parameters: Enable on, Monitor off.
    editor->timerCallback();
    ParameterEvents events (processor);

    click (child<juce::Button> ("Enable"));
    click (child<juce::Button> ("Monitor"));
    EXPECT_EQ (events.events, (Events { "begin 0", "value 0 0.000", "end 0", "begin 4", "value 4 1.000", "end 4" }));
    EXPECT_FALSE (processor.enableParameter->get());
    EXPECT_TRUE (processor.monitorParameter->get());
}

TEST_F (VintrelEditor, SwitchAlreadyInTheClickedStateSendsNoValue)
{
    editor->timerCallback();
    ParameterEvents events (processor);
    auto& enable = child<juce::Button> ("Enable");
    editor->buttonClicked (&enable); // shows on, and the parameter is on

    // The gesture is opened and closed whatever the state; only the value between them depends on
    // a difference between button and parameter.
    EXPECT_EQ (events.events, (Events { "begin 0", "end 0" }));
}

// What the host hears through its listener: only that a state that is no parameter changed.
struct HostDisplayChanges : juce::AudioProcessorListener
{
    // Listens for exactly as long as it lives, so it must be declared where it is destroyed before
    // the processor.
    explicit HostDisplayChanges (juce::AudioProcessor& processorToHear) : processor (processorToHear) { processor.addListener (this); }
    ~HostDisplayChanges() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        // Counts each notice, while the second counter takes only those with the non-parameter
        // flag and no other. When both end at the same number, no notice of another kind was sent.
        ++changes;
        if (details.nonParameterStateChanged && ! details.parameterInfoChanged && ! details.programChanged
            && ! details.latencyChanged)
            ++nonParameterStateChanges;
    }

    juce::AudioProcessor& processor;
    int changes = 0, nonParameterStateChanges = 0;
};

// The unit is saved with the session, so the host is told each time it changes, as a change of
// state that is no parameter.
TEST_F (VintrelEditor, UnitAreaTogglesDecibelsAndTellsTheHostTheStateChanged)
{
    set (*processor.mainParameter, 0.5f);
    auto& unit = child<juce::Button> ("unit");
    HostDisplayChanges host (processor);

    click (unit);
    EXPECT_TRUE (processor.isDecibel.load());
    EXPECT_EQ (host.nonParameterStateChanges, 1);
    editor->timerCallback();
    EXPECT_DOUBLE_EQ (editor->getMainDisplayValue(), 9.0);

    click (unit);
    EXPECT_FALSE (processor.isDecibel.load());
    EXPECT_EQ (host.nonParameterStateChanges, 2);
    editor->timerCallback();
    EXPECT_DOUBLE_EQ (editor->getMainDisplayValue(), 50.0);
    EXPECT_EQ (host.changes, 2) << "the ticks tell the host nothing";
}

// Reads only the sliders' settings; no click is made here. Warmth rests at 0 and Output at 1, the
// top of its range.
TEST_F (VintrelEditor, KnobsReturnToTheirRestOnDoubleClickButTheMainSliderDoesNot)
{
    EXPECT_TRUE (child<juce::Slider> ("Warmth").isDoubleClickReturnEnabled());
    EXPECT_EQ (child<juce::Slider> ("Warmth").getDoubleClickReturnValue(), 0.0);
    EXPECT_TRUE (child<juce::Slider> ("Output").isDoubleClickReturnEnabled());
    EXPECT_EQ (child<juce::Slider> ("Output").getDoubleClickReturnValue(), 1.0);
    EXPECT_FALSE (child<juce::Slider> ("Level").isDoubleClickReturnEnabled());
}

// dx and dy are pixels, with y growing downwards, so a negative dy is a drag up. start and
// expected are on the slider's 0 to 1 scale.
struct DragCase
{
    const char* control;
    float dx, dy;
    double start, expected;
};

// GoogleTest finds this by its name and argument type and uses it to describe the case in a
// failure, where it would otherwise print raw bytes.
void PrintTo (const DragCase& c, std::ostream* out)
{
    *out << c.control << " from " << c.start << " by (" << c.dx << ", " << c.dy << ")";
}

class VintrelEditorDrag : public VintrelEditor, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P (VintrelEditorDrag, EightHundredPixelsCrossTheRange)
{
    const auto& c = GetParam();
    auto& slider = child<juce::Slider> (c.control);
    // Sets the slider without telling anyone, so the parameter keeps its default until the drag.
    // The value checked in it below can then only have come from the drag.
    slider.setValue (c.start, juce::dontSendNotification);
    ParameterEvents events (processor);

    drag (slider, { c.dx, c.dy });

    // 800 pixels are the whole range: -80 across takes Output from 0.5 to 0.4, and 200 right with
    // 200 up count together as 400, or 0.5. The tolerance is one slider step of 0.001 and a little
    // more.
    EXPECT_NEAR (slider.getValue(), c.expected, 0.0011);
    auto* parameter = editor->getParameterForSlider (&slider);
    ASSERT_NE (parameter, nullptr);
    EXPECT_NEAR (parameter->get(), c.expected, 0.0011);
    // A begin, at least one value and an end. The number of values is left open, since each of the
    // two moves may send one.
    ASSERT_GE (events.events.size(), 3u);
    EXPECT_EQ (events.events.front().substr (0, 5), "begin");
    EXPECT_EQ (events.events.back().substr (0, 3), "end");
}

// Knobs: up and to the right add; the main slider moves by the drag, not to the mouse.
INSTANTIATE_TEST_SUITE_P (Controls, VintrelEditorDrag,
                          ::testing::Values (DragCase { "Warmth", 0.0f, -400.0f, 0.0, 0.5 },
                                             DragCase { "Warmth", 200.0f, -200.0f, 0.0, 0.5 },
                                             DragCase { "Output", -80.0f, 0.0f, 0.5, 0.4 },
                                             DragCase { "Level", 0.0f, -200.0f, 0.0, 0.25 },
                                             DragCase { "Level", 0.0f, 80.0f, 0.5, 0.4 }));

namespace
{
class ProcessorWithStrayParameter : public VintrelAudioProcessor
{
public:
    ProcessorWithStrayParameter()
    {
        // Runs after the base constructor, so the stray comes after Vintrel's own parameters and
        // leaves their indices alone. The processor owns the new object and deletes it.
        addParameter (new juce::AudioParameterBool (juce::ParameterID { "dbStray", 0 }, "Stray", false));
    }
};

// Walks all top-level windows, since an alert is a window of its own and no child of the editor.
// It returns null while there is none, which lets it serve as the condition of a wait.
juce::AlertWindow* findAlert (const juce::String& title)
{
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            if (alert->getName() == title)
                return alert;
    return nullptr;
}
} // namespace

TEST (VintrelEditorParameters, UnexpectedParameterWarnsAndGetsNoControl)
{
    ProcessorWithStrayParameter processor;
    {
        VintrelAudioProcessorEditor editor (processor);
        host::runMessagesUntil ([] { return findAlert ("ParamError") != nullptr; }, 10000);

        auto* alert = findAlert ("ParamError");
        ASSERT_NE (alert, nullptr);
        EXPECT_EQ (alert->getNumButtons(), 1);
        for (auto* component : editor.getChildren())
            EXPECT_NE (component->getName(), "Stray");
        EXPECT_EQ (editor.getNumChildComponents(), 9) << "seven controls and areas, the badge and the zoom's catcher";
        alert->exitModalState (0);
    }
    // Closing a modal window is completed by a later message, so the messages run on for a moment
    // to let the alert go before the test ends.
    host::runMessagesFor (50);
}

struct StageCase
{
    float main;
    int frame; // 0 is MAX, 9 is 1st
};

void PrintTo (const StageCase& c, std::ostream* out)
{
    *out << "main " << c.main;
}

class VintrelEditorStage : public VintrelEditor, public ::testing::WithParamInterface<StageCase>
{
};

TEST_P (VintrelEditorStage, LabelFollowsTheMainAmount)
{
    set (*processor.mainParameter, GetParam().main);
    editor->timerCallback();
    const auto labels = picture (VintrelPictures::stageLabelsStrip);
    EXPECT_TRUE (drawnAt (paintedImages(), kaver::testing::stripFrame (labels, 10, GetParam().frame), 155, 90));
}

INSTANTIATE_TEST_SUITE_P (Thresholds, VintrelEditorStage,
                          ::testing::Values (StageCase { 0.0f, 9 }, StageCase { 0.099f, 9 }, StageCase { 0.1f, 8 },
                                             StageCase { 0.55f, 4 }, StageCase { 0.899f, 1 }, StageCase { 0.9f, 0 },
                                             StageCase { 1.0f, 0 }));

TEST_F (VintrelEditor, DecibelBadgeCoversTheUnitLabelsInDecibelMode)
{
    const auto badge = picture (VintrelPictures::unitBadgeDb);
    EXPECT_FALSE (drawnAt (paintedImages(), badge, 154, 18));
    // No tick follows: paint must read the unit straight from the processor.
    processor.isDecibel = true;
    EXPECT_TRUE (drawnAt (paintedImages(), badge, 154, 18));
}

TEST_F (VintrelEditor, MeterPictureShowsOnlyWhileEnabled)
{
    const auto meterAt = [this] {
        for (const auto& call : paintedImages())
            if (call.image == editor->getMeterPicture().getImage())
                return call.x() == 126.0f && call.y() == 466.0f;
        return false;
    };
    EXPECT_TRUE (meterAt());
    set (*processor.enableParameter, 0.0f);
    EXPECT_FALSE (meterAt());
}

TEST_F (VintrelEditor, MonitorModeReplacesTheOutputReadoutAndLocksTheKnob)
{
    using namespace VintrelPictures;
    const auto labels = picture (outputLabelsStrip);
    const auto mon = picture (monitorMonWord);
    // Counts the images on the readout's own row, with their top at exactly 555. The MON word is
    // drawn at 553 and so is not taken for a digit.
    const auto outputGlyphs = [] (const std::vector<RecordingGraphics::Call>& calls) {
        int count = 0;
        for (const auto& call : calls)
            count += call.y() == 555.0f && call.x() >= 254.0f ? 1 : 0;
        return count;
    };

    editor->timerCallback();
    auto calls = paintedImages();
    EXPECT_TRUE (drawnAt (calls, kaver::testing::stripFrame (labels, 2, 0), 268, 536));
    EXPECT_FALSE (drawnAt (calls, mon, 267, 553));
    EXPECT_EQ (outputGlyphs (calls), 4); // -0.1: minus, zero, point, one
    EXPECT_TRUE (child ("Output").isEnabled());

    // Painted without a tick in between: the picture must follow the parameter at once, while
    // enabling or disabling the knob is left to the tick, as a paint should not change a
    // component's state.
    set (*processor.monitorParameter, 1.0f);
    calls = paintedImages();
    EXPECT_TRUE (drawnAt (calls, kaver::testing::stripFrame (labels, 2, 1), 268, 536));
    EXPECT_TRUE (drawnAt (calls, mon, 267, 553));
    EXPECT_EQ (outputGlyphs (calls), 0);
    EXPECT_TRUE (child ("Output").isEnabled()) << "the paint locked the knob";
    editor->timerCallback(); // the tick locks it
    EXPECT_FALSE (child ("Output").isEnabled());

    set (*processor.monitorParameter, 0.0f);
    editor->timerCallback();
    EXPECT_TRUE (child ("Output").isEnabled());
}

TEST_F (VintrelEditor, OpacitiesFollowTheControls)
{
    using namespace VintrelPictures;
    set (*processor.mainParameter, 0.4f);
    set (*processor.warmthParameter, 0.7f);
    set (*processor.outputParameter, 0.2f);
    editor->timerCallback();

    const auto opacityOf = [] (const std::vector<RecordingGraphics::Call>& calls, const juce::Image& image) {
        for (const auto& call : calls)
            if (call.image == image)
                return call.opacity;
        // Lies outside the range of an opacity, so a picture that was not painted at all cannot
        // pass for one painted at 0.
        return -1.0f;
    };
    const auto calls = paintedImages();
    // Main is 0.4, so 0.5 + 0.5 x 0.4 = 0.7; even at 0 the heart would keep half its glow.
    EXPECT_FLOAT_EQ (opacityOf (calls, picture (heartGlow)), 0.7f); // heart: 0.5 + 0.5 v
    EXPECT_FLOAT_EQ (opacityOf (calls, picture (warmBallGlow)), 0.4f);
    EXPECT_FLOAT_EQ (opacityOf (calls, picture (cyanStarGlow)), 0.2f);
    EXPECT_FLOAT_EQ (opacityOf (calls, picture (pinkStarGlow)), 0.7f);
    EXPECT_FLOAT_EQ (opacityOf (calls, picture (logoNeonGlow)), 0.4f);
    EXPECT_FLOAT_EQ (opacityOf (calls, picture (lightningBoltGlow)), 0.4f);
    EXPECT_FLOAT_EQ (opacityOf (calls, picture (logo)), 1.0f);
    for (const auto& call : calls)
        EXPECT_EQ (call.quality, juce::Graphics::lowResamplingQuality);
}

TEST_F (VintrelEditor, WhileShowingEachTickFeedsTheMeter)
{
    editor->addToDesktop (0);
    editor->setVisible (true);
    // Above the meter's range on purpose: the history must hold it as 1.0, with the newest value
    // at the back.
    processor.meterLevel = 1.7;
    // Ticks come every 50 ms once the window is on screen; allow a loaded machine its time.
    host::runMessagesUntil ([this] { return editor->getMeterPicture().getHistory().back() == 1.0; }, 10000);
    // The wait above may run out without its condition being met and its result is not used, so
    // this check decides the test.
    EXPECT_EQ (editor->getMeterPicture().getHistory().back(), 1.0);
    editor->removeFromDesktop();
}

TEST_F (VintrelEditor, NoticeBadgeFollowsTheUpdateFlagAtTheNextTickWhileShowing)
{
    auto& badge = child ("notice");
    processor.updateAvailable = true;
    editor->timerCallback();
    EXPECT_FALSE (badge.isVisible()); // not on screen: the tick stops before the badge

    editor->addToDesktop (0);
    editor->setVisible (true);
    // The window counts as showing once the X server has mapped it.
    host::runMessagesUntil ([this] { return editor->isShowing(); }, 10000);
    // Without a showing window the tick returns before it reaches the badge and the checks below
    // would mean nothing, so the test stops here.
    ASSERT_TRUE (editor->isShowing());
    // A timed tick may or may not have come during the wait; calling it directly makes the result
    // independent of that.
    editor->timerCallback();
    EXPECT_TRUE (badge.isVisible());
    processor.updateAvailable = false;
    editor->timerCallback();
    EXPECT_FALSE (badge.isVisible());
    editor->removeFromDesktop();
}

TEST (VintrelEditorDialogs, LogoAndBadgeOpenVintrelsAboutBox)
{
    kaver::testing::expectLogoAndBadgeOpenTheDialogs<VintrelAudioProcessor> ("Vintrel", "1.0.7",
                                                                             { { 250, 40 }, { 332, 18 } });
}

TEST (VintrelZoom, ChosenFromTheMenuKeptForTheNextWindowAndOutOfTheSession)
{
    kaver::testing::expectZoomKeptOutsideTheSession<VintrelAudioProcessor, VintrelAudioProcessorEditor> ("Vintrel", { 0, 0, 350, 600 });
}

// A plain TEST without the fixture, whose own editor would otherwise be open from start to end.
TEST (VintrelPictures, KeptDecodedWhileTheWindowIsOpen)
{
    kaver::testing::expectPicturesKeptDecodedWhileTheWindowIsOpen<VintrelAudioProcessor, VintrelAudioProcessorEditor>();
}
