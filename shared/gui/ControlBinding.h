#pragma once

#include "shared/controls/Control.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

namespace kaver
{
// Binds a window's controls to the processor's parameters by identifier, each control to the
// parameter it was made for, held from then on: names, which hosts and windows may show twice or
// change, never decide where a change goes. The user's changes go to the host inside change
// gestures, and the window's timer pulls the parameters back without notification, so nothing
// echoes. The window owns its controls; the binding handles its sliders' drags and changes, and
// the window hands its switches' clicks on to it.
class ControlBinding
{
public:
    ControlBinding (juce::AudioProcessor& processor, ControlTable table);

    // Makes the window's control for each of the processor's switch and continuous parameters, in
    // list order: makeControl gets the table's control with the parameter's identifier and kind
    // and the parameter's name (the control's component name), and returns the control it made, or
    // null when the window has none. A parameter without a control raises the "ParamError"
    // warning with its identifier.
    using ControlMaker = std::function<juce::Component*(const Control&, const juce::String& name)>;
    void createControls (const ControlMaker& makeControl);

    // A slider for a continuous control, shown in owner: 0 ... 1 in steps of 0.001, no text box,
    // relative drags of dragPixels for the whole range, and the table's double-click value. Its
    // changes go to its parameter once makeControl has handed it back.
    static std::unique_ptr<juce::Slider> makeSlider (juce::Component& owner, const Control& control,
                                                     const juce::String& name, juce::Slider::SliderStyle style,
                                                     int dragPixels, juce::LookAndFeel& look);

    // A switch shown in owner, in the state it shows until the first pull.
    static std::unique_ptr<juce::ToggleButton> makeSwitch (juce::Component& owner, const juce::String& name,
                                                           bool initiallyOn, juce::LookAndFeel& look,
                                                           juce::Button::Listener& listener);

    // The float parameter the slider is bound to, or null for a slider that is not bound.
    juce::AudioParameterFloat* parameterForSlider (const juce::Slider& slider) const;

    // A bound switch has flipped itself: its new state as one gesture, the change itself only if the
    // parameter differs. False for any other button.
    bool switchClicked (const juce::Button& button);

    // Every bound control shows its parameter's value.
    void pullParameters();

private:
    // A drag is one change gesture. The slider's value goes to the host in single precision,
    // unless the parameter already has it: a value the timer has just pulled does not go back.
    static void sendChanges (juce::Slider& slider, juce::AudioParameterFloat& parameter);

    struct BoundSlider
    {
        juce::Slider* slider;
        juce::AudioParameterFloat* parameter;
    };

    struct BoundSwitch
    {
        juce::Button* button;
        juce::AudioParameterBool* parameter;
    };

    juce::AudioProcessor& processor;
    ControlTable table;
    std::vector<BoundSlider> sliders;
    std::vector<BoundSwitch> switches;

    JUCE_DECLARE_NON_COPYABLE (ControlBinding)
};
} // namespace kaver
