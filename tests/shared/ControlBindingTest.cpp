// A window's controls bound to a processor's parameters: each drives the parameter it was made
// for, whatever the parameters and controls are called, and a parameter the window cannot show
// raises the one warning of our own.
#include "shared/gui/ControlBinding.h"
#include "support/BareProcessor.h"
#include "support/AlertWindowTexts.h"
#include "support/ParameterEvents.h"

#include "host/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <sstream>

namespace
{
using Kind = kaver::Control::Kind;
using testing_support::ParameterEvents;

// Names that can change while the window is open, as a host's translated or shortened names may.
class RenamableFloat : public juce::AudioParameterFloat
{
public:
    RenamableFloat (const char* id, const juce::String& initialName)
        : juce::AudioParameterFloat (juce::ParameterID { id, 0 }, initialName, 0.0f, 1.0f, 0.0f),
          shownName (initialName)
    {
        // Values snap to steps of 0.001, so a drag to the middle can land at most a step away from
        // 0.5; the tolerance of 0.0011 in the drag test rests on this.
        range = juce::NormalisableRange<float> (0.0f, 1.0f, 0.001f);
    }
    // Reads shownName anew at each call, so assigning to that field renames the parameter at once,
    // even after a window has been bound to it.
    juce::String getName (int maximumLength) const override { return shownName.substring (0, maximumLength); }
    juce::String shownName;
};

class RenamableBool : public juce::AudioParameterBool
{
public:
    RenamableBool (const char* id, const juce::String& initialName)
        : juce::AudioParameterBool (juce::ParameterID { id, 0 }, initialName, false), shownName (initialName)
    {
    }
    juce::String getName (int maximumLength) const override { return shownName.substring (0, maximumLength); }
    juce::String shownName;
};

// What a window does with the binding: a control for every table control it is asked about, a
// slider for a continuous one and a switch for an on/off one, each switch's clicks handed on.
class Window : public juce::Component, private juce::Button::Listener
{
public:
    using Shows = std::function<bool (const kaver::Control&)>;

    // The callback holds shows by reference, and shows may be a temporary, so it must not be
    // called once this constructor has returned. An empty shows means that no control is refused.
    Window (juce::AudioProcessor& processor, kaver::ControlTable table, const Shows& shows = {})
        : binding (processor, table)
    {
        binding.createControls (
            [this, &shows] (const kaver::Control& control, const juce::String& name) -> juce::Component*
            {
                // A null answer stands for a control this window does not have. Refusing Gain this
                // way leaves one child component and, as the warning cases expect, one box that
                // names dbGain.
                if (shows && ! shows (control))
                    return nullptr;
                if (control.isSwitch())
                {
                    switches.push_back (kaver::ControlBinding::makeSwitch (*this, name, false, look, *this));
                    return switches.back().get();
                }
                sliders.push_back (binding.makeSlider (*this, control, name, juce::Slider::LinearVertical, 200, look));
                // The height of 200 goes with dragUpHalfWay, which moves the mouse 100 pixels:
                // change one and the expected value of 0.5 no longer follows.
                sliders.back()->setBounds (0, 0, 30, 200);
                return sliders.back().get();
            });
    }

    // This body runs while the sliders and switches still exist, so each child lets go of the look
    // before any member is destroyed.
    ~Window() override
    {
        for (auto* child : getChildren())
            child->setLookAndFeel (nullptr);
    }

    // Members are destroyed in reverse order: switches, sliders, the binding, then the look. Keep
    // the look and the binding declared ahead of the controls, so that both outlive them.
    juce::LookAndFeel_V4 look;
    kaver::ControlBinding binding;
    std::vector<std::unique_ptr<juce::Slider>> sliders;
    std::vector<std::unique_ptr<juce::ToggleButton>> switches;
    bool heardClick = false;

private:
    void buttonClicked (juce::Button* button) override
    {
        // The binding handles the click before the flag is raised, so once click() sees heardClick
        // the parameter can be checked.
        binding.switchClicked (*button);
        heardClick = true;
    }
};

// Up by half the drag distance of the whole range, through the mouse as a user drags.
void dragUpHalfWay (juce::Slider& slider)
{
    // The events are built here and handed straight to the slider, so no real pointer moves. The
    // slider is 30 by 200, which puts the start at (15, 100) and the end at (15, 0).
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto start = slider.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    const auto event = [&] (juce::Point<float> at)
    {
        return juce::MouseEvent (source, at, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, now, start, now, 1,
                                 at != start);
    };
    // Component y grows downwards, so up is negative. The drag comes in two moves, 50 pixels and
    // then 100, and the button is released where the second one ended.
    const juce::Point<float> by { 0.0f, -100.0f };
    slider.mouseDown (event (start));
    slider.mouseDrag (event (start + by / 2.0f));
    slider.mouseDrag (event (start + by));
    slider.mouseUp (event (start + by));
}

void click (Window& window, juce::Button& button)
{
    // Cleared first, so that an earlier click cannot end the wait. triggerClick only posts a
    // message, and the listener hears of it once the message loop runs.
    window.heardClick = false;
    button.triggerClick();
    EXPECT_TRUE (host::runMessagesUntil ([&window] { return window.heardClick; }, 10000));
}

// The host heard one gesture, with the change inside it, and every event of it is about the
// parameter at index.
bool oneGestureOf (const std::vector<std::string>& events, int index)
{
    const auto isAbout = [index] (const std::string& event)
    {
        // An event is text whose first word is its kind and whose second is the parameter's index;
        // whatever follows is ignored.
        std::istringstream words (event);
        std::string kind;
        int about = -1;
        words >> kind >> about;
        return about == index;
    };
    // A begin, at least one change and an end make three events. The size is tested first because
    // front() and back() are undefined on an empty vector. rfind with position 0 asks whether the
    // text starts with the word.
    return events.size() >= 3 && events.front().rfind ("begin", 0) == 0 && events.back().rfind ("end", 0) == 0
           && std::all_of (events.begin(), events.end(), isAbout);
}

std::string caseName (const char* label)
{
    // GoogleTest takes only letters, digits and underscores in a case name, so "two sliders with
    // one name" becomes "two_sliders_with_one_name". Labels must hold no other punctuation and
    // must differ within a suite.
    return juce::String (label).replaceCharacter (' ', '_').toStdString();
}

constexpr kaver::Control gain { "dbGain", "Gain", Kind::continuous, 0.0f, {} };
constexpr kaver::Control trim { "dbTrim", "Trim", Kind::continuous, 0.0f, {} };
constexpr kaver::Control mute { "dbMute", "Mute", Kind::onOff, 0.0f, {} };
// The parameters are added in this same order, and the test takes sliders[0] for Gain's and
// sliders[1] for Trim's, so reordering the rows would break it.
constexpr const kaver::Control* gainTrimMute[] = { &gain, &trim, &mute };

struct NamingCase
{
    const char* label;
    std::array<const char*, 3> namesWhenBound; // of Gain, Trim and Mute's parameters
    std::array<const char*, 3> namesWhileDragged;
    const char* controlsRenamedTo; // the window's new component name for every control, or null
};

// GoogleTest finds this by overload and prints the label in a failure, not the raw bytes of the
// struct.
void PrintTo (const NamingCase& c, std::ostream* out) { *out << c.label; }

class BoundControls : public ::testing::TestWithParam<NamingCase>
{
};

TEST_P (BoundControls, DriveTheParameterTheyWereMadeFor)
{
    const auto& c = GetParam();
    testing_support::BareProcessor processor;
    auto* gainParameter = new RenamableFloat (gain.id, c.namesWhenBound[0]);
    auto* trimParameter = new RenamableFloat (trim.id, c.namesWhenBound[1]);
    auto* muteParameter = new RenamableBool (mute.id, c.namesWhenBound[2]);
    // The processor takes ownership, so the raw pointers stay good for as long as it lives. The
    // window is declared after it and is therefore destroyed before it.
    processor.addParameter (gainParameter);
    processor.addParameter (trimParameter);
    processor.addParameter (muteParameter);

    Window window (processor, gainTrimMute);
    ASSERT_EQ (window.sliders.size(), 2u);
    ASSERT_EQ (window.switches.size(), 1u);

    // Renaming comes after the window is built. In the swapped case Gain's parameter now answers
    // to "Trim", so a binding that looked parameters up by name during the drag would move the
    // wrong one.
    gainParameter->shownName = c.namesWhileDragged[0];
    trimParameter->shownName = c.namesWhileDragged[1];
    muteParameter->shownName = c.namesWhileDragged[2];
    if (c.controlsRenamedTo != nullptr)
        for (auto* child : window.getChildren())
            child->setName (c.controlsRenamedTo);

    const std::pair<juce::Slider*, RenamableFloat*> sliders[] = { { window.sliders[0].get(), gainParameter },
                                                                  { window.sliders[1].get(), trimParameter } };
    for (const auto& [slider, parameter] : sliders)
    {
        EXPECT_EQ (window.binding.parameterForSlider (*slider), parameter);
        // A new recorder for each slider, so the events checked below come from this drag alone.
        ParameterEvents events (processor);
        dragUpHalfWay (*slider);
        // The parameter starts at 0 and the drag covers half of its range of 0 to 1, hence 0.5.
        EXPECT_NEAR (parameter->get(), 0.5f, 0.0011f) << parameter->paramID;
        EXPECT_TRUE (oneGestureOf (events.events, parameter->getParameterIndex())) << parameter->paramID;
    }

    ParameterEvents events (processor);
    click (window, *window.switches[0]);
    // Mute starts off, so a single click must leave it on.
    EXPECT_TRUE (muteParameter->get());
    EXPECT_TRUE (oneGestureOf (events.events, muteParameter->getParameterIndex()));
}

INSTANTIATE_TEST_SUITE_P (
    Names, BoundControls,
    ::testing::Values (
        NamingCase { "each its own name", { "Gain", "Trim", "Mute" }, { "Gain", "Trim", "Mute" }, nullptr },
        NamingCase { "two sliders with one name", { "Gain", "Gain", "Mute" }, { "Gain", "Gain", "Mute" }, nullptr },
        NamingCase { "a switch named as a slider", { "Gain", "Trim", "Gain" }, { "Gain", "Trim", "Gain" }, nullptr },
        NamingCase { "names swapped after binding", { "Gain", "Trim", "Mute" }, { "Trim", "Gain", "Mute" }, nullptr },
        NamingCase { "controls renamed by the window", { "Gain", "Trim", "Mute" }, { "Gain", "Trim", "Mute" },
                     "Control" }),
    [] (const auto& parameter) { return caseName (parameter.param.label); });

struct WarningCase
{
    const char* label;
    std::function<void (juce::AudioProcessor&)> addParameters;
    Window::Shows shows; // which table controls the window makes; all when empty
    std::vector<juce::String> warnings; // the texts of the "ParamError" boxes, sorted
    // How many child components the window should end up with, sliders and switches together.
    int controls;
};

void PrintTo (const WarningCase& c, std::ostream* out) { *out << c.label; }

class ParameterWarnings : public ::testing::TestWithParam<WarningCase>
{
};

constexpr const kaver::Control* gainMute[] = { &gain, &mute };

void addGainAndMute (juce::AudioProcessor& processor)
{
    processor.addParameter (new RenamableFloat (gain.id, "Gain"));
    processor.addParameter (new RenamableBool (mute.id, "Mute"));
}

TEST_P (ParameterWarnings, NameEachParameterTheWindowCannotShow)
{
    const auto& c = GetParam();
    testing_support::BareProcessor processor;
    c.addParameters (processor);
    // The window is built before any messages are run, so its controls can be counted at once,
    // while the boxes are waited for below.
    auto window = std::make_unique<Window> (processor, gainMute, c.shows);
    EXPECT_EQ (window->getNumChildComponents(), c.controls);

    // The boxes are modal alert windows, shown once the message thread gets to them.
    auto& modal = *juce::ModalComponentManager::getInstance();
    const auto expected = static_cast<int> (c.warnings.size());
    // With no warnings expected this is true at once. The short run after it gives a surplus box
    // time to appear and fail the comparison.
    host::runMessagesUntil ([&] { return modal.getNumModalComponents() >= expected; }, 10000);
    host::runMessagesFor (50);

    std::vector<juce::String> warnings;
    std::vector<juce::Component*> boxes;
    for (int i = 0; i < modal.getNumModalComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (i)))
        {
            const auto texts = kaver::testing::textsOf (*alert);
            EXPECT_EQ (texts.title, "ParamError");
            EXPECT_EQ (texts.buttons.size(), 1);
            warnings.push_back (texts.message);
            // Boxes are only collected here and closed after the loop, since closing one inside it
            // could change the list being indexed.
            boxes.push_back (alert);
        }
    // The order in which boxes stack does not matter, but each case must list its texts sorted:
    // dbSolo comes before dbWidth although Width is added first.
    std::sort (warnings.begin(), warnings.end());
    EXPECT_EQ (warnings, c.warnings);

    for (auto* box : boxes)
        box->exitModalState (0);
    // The modal manager is shared by the whole process, so a box left open would be counted by the
    // next case.
    host::runMessagesUntil ([&modal] { return modal.getNumModalComponents() == 0; }, 10000);
    host::runMessagesFor (50);
}

INSTANTIATE_TEST_SUITE_P (
    Parameters, ParameterWarnings,
    ::testing::Values (
        WarningCase { "every parameter shown", addGainAndMute, {}, {}, 2 },
        WarningCase { "an id outside the table",
                      [] (juce::AudioProcessor& p)
                      {
                          addGainAndMute (p);
                          p.addParameter (new RenamableFloat ("dbWidth", "Width"));
                          p.addParameter (new RenamableBool ("dbSolo", "Solo"));
                      },
                      {},
                      { "paramID : dbSolo", "paramID : dbWidth" },
                      2 },
        WarningCase { "a table id of the other kind",
                      [] (juce::AudioProcessor& p)
                      {
                          p.addParameter (new RenamableFloat (gain.id, "Gain"));
                          // The table has dbMute as a switch, but here it is a float parameter:
                          // the id alone is not enough, so Mute gets a warning and only Gain a
                          // control.
                          p.addParameter (new RenamableFloat (mute.id, "Mute"));
                      },
                      {},
                      { "paramID : dbMute" },
                      1 },
        WarningCase { "a control the window does not make", addGainAndMute,
                      [] (const kaver::Control& control) { return &control != &gain; }, { "paramID : dbGain" }, 1 },
        WarningCase { "parameters that are neither switch nor continuous",
                      [] (juce::AudioProcessor& p)
                      {
                          addGainAndMute (p);
                          // These ids are outside the table too, yet no box is expected: unlike
                          // the float and bool parameters above, an int or choice parameter is
                          // passed over silently.
                          p.addParameter (
                              new juce::AudioParameterInt (juce::ParameterID { "dbSteps", 0 }, "Steps", 0, 4, 0));
                          p.addParameter (new juce::AudioParameterChoice (juce::ParameterID { "dbMode", 0 }, "Mode",
                                                                          juce::StringArray { "A", "B" }, 0));
                      },
                      {},
                      {},
                      2 }),
    [] (const auto& parameter) { return caseName (parameter.param.label); });
} // namespace
