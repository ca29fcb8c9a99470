// The editor in a window, driven by mouse gestures through its peer as a user would drive it,
// with the processor's host notifications recorded: what reaches the host, when, and what does
// not come back.
#include "PaintedPictures.h"
#include "support/HeldMakerSite.h"
#include "support/LogoAndBadgeClicks.h"
#include "support/ParameterEvents.h"
#include "support/PeerMouse.h"
#include "support/PicturesOfAWindow.h"
#include "support/ZoomOfAWindow.h"

#include "halcory/window/PluginEditor.h"
#include "host/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <thread>

using halcory::HalcoryAudioProcessor;
using halcory::HalcoryAudioProcessorEditor;

namespace
{
using testing_support::ParameterEvents;

// Drives the editor with mouse gestures and compares three things: the parameter's value in the
// processor, the control's own state, and the ordered list of events the host heard. In the
// fixture's tests a value usually goes in through hostSets, reaches the controls when
// timerCallback is called by hand, and the recorder is cleared before the gesture under test. The
// enumerators index getParameters() and are also the numbers inside the event strings, so their
// order must stay that of the processor's parameters. The last tests build their own processor or
// hand the work to shared helpers.
enum ParameterIndex { enableIndex, mainIndex, ampIndex, ratioIndex, sensIndex, muteIndex };

using Events = std::vector<std::string>;

// The values the host heard for one parameter, as ParameterEvents writes them.
Events changesOf (const ParameterEvents& heard, int index)
{
    // The trailing space ends the number, so index 1 does not also match "value 10 ...". With
    // index 4, "value 4 1.000" yields "1.000".
    const auto prefix = "value " + std::to_string (index) + " ";
    Events values;
    for (const auto& event : heard.events)
        if (event.rfind (prefix, 0) == 0)
            values.push_back (event.substr (prefix.size()));
    return values;
}

// Every change lies inside a begin ... end of its own parameter, and every gesture ends.
bool changesInsideGestures (const ParameterEvents& heard)
{
    // Gestures open now, counted per parameter index; operator[] starts a new index at 0.
    std::map<std::string, int> open;
    for (const auto& event : heard.events)
    {
        // Only the first two words matter here; the value after them is not read.
        std::istringstream words (event);
        std::string kind, index;
        words >> kind >> index;
        // An "end" takes one off the count and fails below 0, so an end without its begin is
        // caught at once. "begin 1", "value 1 0.800", "end 1" passes, while the same value before
        // its begin meets a count of 0 and fails.
        if (kind == "begin")
            ++open[index];
        else if (kind == "end" && --open[index] < 0)
            return false;
        else if (kind == "value" && open[index] == 0)
            return false;
    }
    // An empty recording passes too, so a test that needs a change must also check changesOf.
    return std::all_of (open.begin(), open.end(), [] (const auto& entry) { return entry.second == 0; });
}

class EditorOnScreen : public ::testing::Test
{
protected:
    // Runs once all members exist. The desktop window gives the mouse a peer to act through, and
    // the first tick brings the controls to the processor's values before a test starts.
    EditorOnScreen()
    {
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->timerCallback();
    }
    // A destructor's body runs before the members are destroyed, so the held site is answered
    // while the processor and editor still exist.
    ~EditorOnScreen() override { makerSite.answer(); }

    // The value is normalised, 0 to 1. Listeners are told as well, so the recorder hears these
    // calls and tests clear it before the part they measure.
    void hostSets (int index, float value) { processor.getParameters()[index]->setValueNotifyingHost (value); }
    float valueOf (int index) const { return processor.getParameters()[index]->getValue(); }

    // Searches the editor's direct children only, and both type and name must match. Throwing ends
    // the test with the missing name instead of handing back a null to dereference.
    template <typename Control>
    Control& control (const juce::String& name)
    {
        for (auto* child : editor->getChildren())
            if (auto* found = dynamic_cast<Control*> (child); found != nullptr && child->getName() == name)
                return *found;
        throw std::runtime_error ("no control named " + name.toStdString());
    }

    static juce::Point<float> centreOf (juce::Rectangle<int> bounds) { return bounds.getCentre().toFloat(); }

    // Members are built in this order and destroyed in reverse, and each later one depends on an
    // earlier one: the processor takes the site's origin, the recorder and editor take the
    // processor, the mouse takes the editor. Reordering them would break construction or let the
    // editor outlive its processor.
    kaver::testing::HeldMakerSite makerSite;
    HalcoryAudioProcessor processor { makerSite.origin() };
    ParameterEvents host { processor };
    std::unique_ptr<HalcoryAudioProcessorEditor> editor {
        dynamic_cast<HalcoryAudioProcessorEditor*> (processor.createEditorIfNeeded())
    };
    kaver::testing::PeerMouse mouse { *editor };

    // A point inside the Auto Detect key, in the editor's coordinates: the key spans x 161 to 211
    // and y 313 to 352.
    const juce::Point<float> autoDetectKey { 186, 332 };
};

TEST_F (EditorOnScreen, TimerPullsTheHostsValuesWithoutEchoingThem)
{
    // Fractions that are exact in binary, so widening float to double adds no error. 0.2f differs
    // from 0.2 by about 3e-9, which EXPECT_DOUBLE_EQ would reject.
    hostSets (mainIndex, 0.25f);
    hostSets (ampIndex, 0.5f);
    hostSets (ratioIndex, 0.125f);
    hostSets (sensIndex, 0.875f);
    hostSets (muteIndex, 1.0f);
    hostSets (enableIndex, 0.0f);
    // The six calls above were heard too; clearing them makes the final check speak of the tick
    // alone.
    host.events.clear();

    editor->timerCallback();

    EXPECT_DOUBLE_EQ (control<juce::Slider> ("Main").getValue(), 0.25);
    EXPECT_DOUBLE_EQ (control<juce::Slider> ("Amp").getValue(), 0.5);
    EXPECT_DOUBLE_EQ (control<juce::Slider> ("Ratio").getValue(), 0.125);
    EXPECT_DOUBLE_EQ (control<juce::Slider> ("Sens").getValue(), 0.875);
    EXPECT_TRUE (control<juce::ToggleButton> ("Mute").getToggleState());
    EXPECT_FALSE (control<juce::ToggleButton> ("Enable").getToggleState());
    EXPECT_TRUE (host.events.empty());
}

// One row of either drag test. The Shift test starts each slider at 0.3 rather than the default,
// so there valueAfter is counted from 0.3.
struct DragCase
{
    const char* name;
    int index;
    float pixels;      // upwards is negative
    float valueAfter;  // from the default
};

TEST_F (EditorOnScreen, DragsMoveRelativelyInsideOneGesture)
{
    // Amp goes up 100 of 200 px, 0 + 0.5 = 0.5; Sens down 40, 0.6 - 0.2 = 0.4; Ratio down 20, 0.8
    // - 0.1 = 0.7; Main up 40 of 400, 0.7 + 0.1 = 0.8. Each row moves a different parameter, so
    // none needs resetting between rows.
    const DragCase cases[] = {
        { "Amp", ampIndex, -100.0f, 0.5f },   // 200 px span the knob's range
        { "Sens", sensIndex, 40.0f, 0.4f },
        { "Ratio", ratioIndex, 20.0f, 0.7f },
        { "Main", mainIndex, -40.0f, 0.8f },  // 400 px span the fader's
    };
    for (const auto& drag : cases)
    {
        SCOPED_TRACE (drag.name);
        host.events.clear();
        auto& slider = control<juce::Slider> (drag.name);
        mouse.dragVertically (centreOf (slider.getBoundsInParent()), drag.pixels);
        mouse.pause();

        EXPECT_NEAR (valueOf (drag.index), drag.valueAfter, 0.0015f);
        EXPECT_FALSE (changesOf (host, drag.index).empty());
        EXPECT_TRUE (changesInsideGestures (host));
    }
}

TEST_F (EditorOnScreen, ShiftMakesEveryDragFiveTimesFiner)
{
    // From 0.3, 100 px upwards adds 100 / 200 = 0.5 to a knob and 100 / 400 = 0.25 to the fader.
    const DragCase plainDrags[] = {
        { "Amp", ampIndex, -100.0f, 0.8f },   // 200 px span the knobs' range
        { "Sens", sensIndex, -100.0f, 0.8f },
        { "Ratio", ratioIndex, -100.0f, 0.8f },
        { "Main", mainIndex, -100.0f, 0.55f }, // 400 px span the fader's
    };
    for (const auto& drag : plainDrags)
    {
        SCOPED_TRACE (drag.name);
        auto& slider = control<juce::Slider> (drag.name);
        // Each run starts from the same 0.3, set without notification, and measures the slider
        // itself rather than the parameter. The keys are let go before returning so that they do
        // not carry over into the next run.
        const auto movedByDrag = [&] (juce::ModifierKeys keys)
        {
            slider.setValue (0.3, juce::dontSendNotification);
            mouse.holdKeys (keys);
            mouse.dragVertically (centreOf (slider.getBoundsInParent()), drag.pixels);
            mouse.holdKeys ({});
            mouse.pause();
            return slider.getValue() - 0.3;
        };

        const auto plain = movedByDrag ({});
        const auto fine = movedByDrag (juce::ModifierKeys::shiftModifier);
        // A knob moves 0.5 plain and 0.1 with Shift, the fader 0.25 and 0.05.
        EXPECT_NEAR (plain, drag.valueAfter - 0.3, 0.0011);
        EXPECT_NEAR (fine, plain / 5.0, 0.0011); // to the sliders' 0.001 step
    }
}

TEST_F (EditorOnScreen, ClickOnTheFaderAwayFromItsCapDoesNotJump)
{
    host.events.clear();
    // The fader's bounds run from x 200 to 420 and y 103 to 638, so this point lies on it and
    // still inside the 572 px window.
    mouse.click ({ 320, 560 });
    EXPECT_FLOAT_EQ (valueOf (mainIndex), 0.7f);
    // The fader took the click: a gesture, and no change in it.
    EXPECT_EQ (host.events, (Events { "begin 1", "end 1" }));
}

struct DoubleClickCase
{
    const char* name;
    int index;
    float value;
};

TEST_F (EditorOnScreen, DoubleClickOrAltClickReturnsToTheSinglePrecisionDefault)
{
    const DoubleClickCase cases[] = {
        { "Amp", ampIndex, 0.0f },
        { "Sens", sensIndex, 0.6f },
        { "Ratio", ratioIndex, 0.8f },
        { "Main", mainIndex, 0.7f },
    };
    // Both gestures must give the same result, so the whole table runs once for each.
    for (const auto altClick : { false, true })
    {
        for (const auto& doubleClick : cases)
        {
            SCOPED_TRACE (std::string (doubleClick.name) + (altClick ? ", Alt-click" : ", double-click"));
            // 0.3 is none of the four defaults, so the return is a real change in each row. The
            // tick then moves the slider there too; left at its default, it would have nothing to
            // send.
            hostSets (doubleClick.index, 0.3f);
            editor->timerCallback();
            host.events.clear();

            const auto centre = centreOf (control<juce::Slider> (doubleClick.name).getBoundsInParent());
            mouse.returnToDefault (centre, altClick);

            // The host hears the constant; the parameter then snaps it to its 0.001 grid in float.
            EXPECT_FLOAT_EQ (processor.getParameters()[doubleClick.index]->getValue(), doubleClick.value);
            // Exactly one entry: Sens gives "0.600" and no intermediate value from the clicks. The
            // three decimals match the form the recorder writes.
            EXPECT_EQ (changesOf (host, doubleClick.index),
                       Events { juce::String (doubleClick.value, 3).toStdString() });
            EXPECT_TRUE (changesInsideGestures (host));
        }
    }
}

// One click on a switch, with the complete event list expected in order, gesture marks included.
struct SwitchCase
{
    const char* what;
    const char* name;
    int index;
    float hostValueBefore; // set by the host without a tick, so the switch may still show the old state
    Events heard;
};

TEST_F (EditorOnScreen, SwitchClickSendsOneChangeInsideAGesture)
{
    const SwitchCase cases[] = {
        { "power off", "Enable", enableIndex, 1.0f, { "begin 0", "value 0 0.000", "end 0" } },
        { "mute on", "Mute", muteIndex, 0.0f, { "begin 5", "value 5 1.000", "end 5" } },
        { "mute on when the host already has it on", "Mute", muteIndex, 1.0f, { "begin 5", "end 5" } },
    };
    for (const auto& click : cases)
    {
        SCOPED_TRACE (click.what);
        hostSets (enableIndex, 1.0f);
        hostSets (muteIndex, 0.0f);
        editor->timerCallback();
        // Has to come after the tick. In the third row the parameter is then already 1 while the
        // switch still shows off, so the click turns the switch on, asks for the value already
        // held, and the gesture carries no change.
        hostSets (click.index, click.hostValueBefore);
        host.events.clear();

        mouse.click (centreOf (control<juce::ToggleButton> (click.name).getBoundsInParent()));
        mouse.pause();

        EXPECT_EQ (host.events, click.heard);
    }
}

TEST_F (EditorOnScreen, AutoDetectKeyRequestsOnAReleaseInsideOnly)
{
    // A reference to the processor's own flag, so each check below reads its current state.
    auto& request = processor.dsp.autoDetectRequested;
    // JUCE's Image equality asks whether two images share the same pixel data, not whether they
    // look alike, so this has to be the cached picture that the editor draws.
    const auto pressedPicture = kaver::cachedPicture (halcory::Pictures::autoDetectKeyPressed).getStandard();
    // Paints afresh on each call, so the answer reflects the key's state at that moment.
    const auto showsPressedKey = [this, &pressedPicture]
    {
        kaver::testing::RecordingGraphics context;
        juce::Graphics g (context);
        editor->paint (g);
        const auto images = context.images();
        return std::any_of (images.begin(), images.end(),
                            [&pressedPicture] (const auto& call) { return call.image == pressedPicture; });
    };

    mouse.press (autoDetectKey);
    EXPECT_TRUE (showsPressedKey());
    EXPECT_FALSE (request);
    mouse.release (autoDetectKey);
    EXPECT_FALSE (showsPressedKey());
    EXPECT_TRUE (request);
    mouse.pause();

    // Lowered by hand so that the last check concerns only the second release.
    request = false;
    mouse.press (autoDetectKey);
    // x 20 is well left of the key, which starts at 161. Leaving it with the button held must
    // already drop the pressed picture.
    mouse.drag ({ 20, 300 });
    EXPECT_FALSE (showsPressedKey());
    mouse.release ({ 20, 300 });
    EXPECT_FALSE (request);
}

// The audio thread: blocks of a loud 700 Hz tone, in the detector's band, through processBlock.
void playTone (HalcoryAudioProcessor& processor, double seconds)
{
    // Joined before the function returns, so the caller never touches the processor while the
    // blocks run.
    std::thread audio ([&processor, seconds]
    {
        constexpr double sampleRate = 48000;
        constexpr int blockSize = 512;
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        // Rounds down to whole blocks: 0.6 s gives 56.25, so 56 blocks or about 0.597 s, and 0.02
        // s gives 1.875, so a single block.
        const auto blocks = static_cast<int> (seconds * sampleRate / blockSize);
        for (int index = 0; index < blocks; ++index)
        {
            // Refilled for each block because processBlock works in place. Counting samples from
            // the start of the call keeps the sine's phase continuous across blocks.
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    block.setSample (channel, i,
                                     0.5f * std::sin (static_cast<float> (2 * M_PI * 700 * (index * blockSize + i)
                                                                          / sampleRate)));
            processor.processBlock (block, midi);
        }
    });
    audio.join();
}

TEST_F (EditorOnScreen, AutoDetectFromKeyToKnob)
{
    // prepareToPlay does not store the rate and block size in JUCE's base class, so they are set
    // first for code that asks the processor for them.
    processor.setRateAndBufferSizeDetails (48000, 512);
    processor.prepareToPlay (48000, 512);
    playTone (processor, 0.6); // fills the half-second history
    host.events.clear();

    mouse.click (autoDetectKey);
    EXPECT_TRUE (host.events.empty()) << "the key itself tells the host nothing";
    // One block is enough for the request to be answered.
    playTone (processor, 0.02);

    // A tone this loud measures above the top of the NoiseSens range.
    EXPECT_EQ (changesOf (host, sensIndex), Events { "1.000" });
    // The value comes alone, without the begin and end that a mouse gesture sends.
    EXPECT_EQ (host.events.size(), 1u);
    EXPECT_FLOAT_EQ (processor.sensParameter->get(), 1.0f);

    auto& knob = control<juce::Slider> ("Sens");
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.6) << "before the tick";
    editor->timerCallback();
    EXPECT_DOUBLE_EQ (knob.getValue(), 1.0);
    EXPECT_EQ (host.events.size(), 1u) << "nothing echoed";

    const auto knobImages = halcory::testing::imagesPainted (knob);
    ASSERT_EQ (knobImages.size(), 1u);
    // Full value shows frame 49, the last of 50 counted from 0.
    EXPECT_EQ (halcory::testing::frameShown (knobImages[0].image, kaver::cachedPicture (halcory::Pictures::knobStrip).getStandard(), 50), 49);

    kaver::testing::RecordingGraphics context;
    juce::Graphics g (context);
    editor->paint (g);
    // Both read-outs share the row at y 245: the first two glyphs are PreAmp's 0.0, the other
    // three NoiseSens's 100.
    EXPECT_EQ (halcory::testing::digitsDrawn (context.images(), 245),
               (std::vector<halcory::testing::Glyph> {
                   { 56, 245, 0 }, { 80, 245, 0 }, { 145, 245, 1 }, { 165, 245, 0 }, { 185, 245, 0 } }));
}

// A processor that declares parameters the editor does not know.
class ProcessorWithStrangers : public HalcoryAudioProcessor
{
public:
    // The base constructor has already added its own parameters, so these two come after them and
    // the known indices do not shift.
    ProcessorWithStrangers()
    {
        addParameter (new juce::AudioParameterFloat ({ "dbWidth", 0 }, "Width", 0.0f, 1.0f, 0.5f));
        addParameter (new juce::AudioParameterBool ({ "dbSolo", 0 }, "Solo", false));
    }
};

TEST (HalcoryEditor, UnknownParametersAreReportedAndGetNoControl)
{
    ProcessorWithStrangers processor;
    HalcoryAudioProcessorEditor editor (processor);

    // The warnings are modal alert windows, shown once the message thread gets to them; the
    // accessible description is the title and the text.
    auto& modal = *juce::ModalComponentManager::getInstance();
    host::runMessagesUntil ([&modal] { return modal.getNumModalComponents() >= 2; }, 10000);
    // Gathered before any is closed, since closing changes the manager's list and its indices.
    std::vector<juce::Component*> alerts;
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        alerts.push_back (modal.getModalComponent (i));

    std::vector<juce::String> warnings;
    for (auto* window : alerts)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (window))
            warnings.push_back (alert->getName() + " / " + alert->getDescription());
    // Sorted so that the comparison does not depend on the order in which the alerts are stacked.
    std::sort (warnings.begin(), warnings.end());
    EXPECT_EQ (warnings, (std::vector<juce::String> { "ParamError / ParamError. paramID : dbSolo",
                                                      "ParamError / ParamError. paramID : dbWidth" }));
    EXPECT_EQ (editor.getNumChildComponents(), 10)
        << "six controls, the logo, the Auto Detect key, the badge and the zoom's catcher";

    // Closed as their OK button closes them, so that JUCE's callbacks free what each one holds.
    for (auto* window : alerts)
        window->exitModalState (0);
    host::runMessagesUntil ([&modal] { return modal.getNumModalComponents() == 0; }, 10000);
    // Lets messages still queued after the closing run while the editor and processor exist.
    host::runMessagesFor (50);
}
} // namespace

TEST_F (EditorOnScreen, NoticeBadgeFollowsTheUpdateFlagAtTheNextTick)
{
    auto* badge = editor->findChildWithID ("notice");
    ASSERT_NE (badge, nullptr);
    EXPECT_FALSE (badge->isVisible());
    // Written straight to the processor; the tick turns it into visibility in both directions, so
    // lowering it hides the badge again.
    processor.updateAvailable = true;
    editor->timerCallback();
    EXPECT_TRUE (badge->isVisible());
    EXPECT_EQ (badge->getBounds(), juce::Rectangle<int> (390, 6, 24, 24));
    processor.updateAvailable = false;
    editor->timerCallback();
    EXPECT_FALSE (badge->isVisible());
}

TEST (HalcoryEditorDialogs, LogoAndBadgeOpenHalcorysAboutBox)
{
    // The first point lies on the logo, the second at the badge's centre. The two overlap from x
    // 390 to 400, and 402 is past the logo's right edge, so only the badge is there.
    kaver::testing::expectLogoAndBadgeOpenTheDialogs<HalcoryAudioProcessor> ("Halcory", "1.2.1",
                                                                             { { 250, 30 }, { 402, 18 } });
}

TEST (HalcoryZoom, ChosenFromTheMenuKeptForTheNextWindowAndOutOfTheSession)
{
    kaver::testing::expectZoomKeptOutsideTheSession<HalcoryAudioProcessor, HalcoryAudioProcessorEditor> ("Halcory", { 0, 0, 420, 572 });
}

TEST (HalcoryPictures, KeptDecodedWhileTheWindowIsOpen)
{
    kaver::testing::expectPicturesKeptDecodedWhileTheWindowIsOpen<HalcoryAudioProcessor, HalcoryAudioProcessorEditor>();
}
