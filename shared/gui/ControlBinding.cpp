/*
 * Ties the processor's float and on/off parameters to sliders and buttons, in both directions.
 * createControls walks the parameters, has the caller's maker build a component for each one the
 * table knows, and records the pairs that the other methods search. Slider changes then reach the
 * host through callbacks, button clicks through switchClicked, and pullParameters copies parameter
 * values back without notifying, so the two directions do not feed each other.
 */
#include "ControlBinding.h"

#include "FineAdjustSlider.h"
#include "shared/ApproximatelyEqual.h"
#include "shared/Parameters.h"

#include <algorithm>

namespace kaver
{
namespace
{
    constexpr int maxNameLength = 100;
}

ControlBinding::ControlBinding (juce::AudioProcessor& processorToBind, ControlTable controls)
    : processor (processorToBind), table (controls)
{
}

// Pairs are appended to the lists, so this is meant to run once per binding. The lists hold plain
// pointers: the components the maker returns must outlive their use here.
void ControlBinding::createControls (const ControlMaker& makeControl)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const bool isSwitch = dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
        // Parameters of other kinds, such as choices, are passed over without a message.
        if (ranged == nullptr || ! (isSwitch || dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr))
            continue;

        const auto id = ranged->getParameterID();
        const auto* control = table.find (id.toRawUTF8());
        // An entry of the wrong kind, say a slider entry for an on/off parameter, counts as
        // missing and leads to the message below.
        auto* component = control != nullptr && control->isSwitch() == isSwitch
                              ? makeControl (*control, parameter->getName (maxNameLength))
                              : nullptr;
        // Our only message: the window relies on a control for every parameter, and names one it cannot show.
        if (component == nullptr)
        {
            // Asynchronous, so the loop goes on and the remaining controls are still made.
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "ParamError",
                                                    "paramID : " + id);
            continue;
        }

        auto* slider = dynamic_cast<juce::Slider*> (component);
        auto* continuous = dynamic_cast<juce::AudioParameterFloat*> (parameter);
        if (slider != nullptr && continuous != nullptr)
        {
            sliders.push_back ({ slider, continuous });
            sendChanges (*slider, *continuous);
        }

        auto* button = dynamic_cast<juce::Button*> (component);
        auto* onOff = dynamic_cast<juce::AudioParameterBool*> (parameter);
        if (button != nullptr && onOff != nullptr)
            switches.push_back ({ button, onOff });
    }
}

// The callbacks keep references to the parameter, which must therefore outlive the slider.
void ControlBinding::sendChanges (juce::Slider& slider, juce::AudioParameterFloat& parameter)
{
    // Hosts use the gesture's begin and end to group a drag into one automation or undo step.
    slider.onDragStart = [&parameter] { parameter.beginChangeGesture(); };
    slider.onDragEnd = [&parameter] { parameter.endChangeGesture(); };
    slider.onValueChange = [&slider, &parameter]
    {
        const auto value = static_cast<float> (slider.getValue());
        // A value the parameter already holds is not sent again. The slider works in the
        // parameter's own units, while the host expects 0 to 1, hence the conversion.
        if (! approximatelyEqual (value, parameter.get()))
            parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    };
}

std::unique_ptr<juce::Slider> ControlBinding::makeSlider (juce::Component& owner, const Control& control,
                                                          const juce::String& name, juce::Slider::SliderStyle style,
                                                          int dragPixels, juce::LookAndFeel& look)
{
    auto slider = std::make_unique<FineAdjustSlider> (name);
    owner.addAndMakeVisible (*slider);
    slider->setSliderStyle (style);
    // Values pulled from the parameter are set unscaled, so they are limited to 0 to 1 and snapped
    // to steps of 0.001: 0.1234 shows as 0.123.
    slider->setRange (0.0, 1.0, 0.001);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider->setMouseDragSensitivity (dragPixels);
    if (control.doubleClickValue)
        slider->setDoubleClickReturnValue (true, static_cast<double> (*control.doubleClickValue));
    // Relative drags everywhere: a click on the track does not make the control jump.
    slider->setSliderSnapsToMousePosition (false);
    // The look is referred to, not owned, and has to outlive the slider.
    slider->setLookAndFeel (&look);
    return slider;
}

std::unique_ptr<juce::ToggleButton> ControlBinding::makeSwitch (juce::Component& owner, const juce::String& name,
                                                                bool initiallyOn, juce::LookAndFeel& look,
                                                                juce::Button::Listener& listener)
{
    auto button = std::make_unique<juce::ToggleButton>();
    button->setName (name);
    owner.addAndMakeVisible (*button);
    // Set before the listener is added and without notification, so the starting state is not
    // mistaken for a click.
    button->setToggleState (initiallyOn, juce::dontSendNotification);
    button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button->addListener (&listener);
    button->setLookAndFeel (&look);
    button->setWantsKeyboardFocus (false);
    return button;
}

// Gives null for a slider that createControls did not bind.
juce::AudioParameterFloat* ControlBinding::parameterForSlider (const juce::Slider& slider) const
{
    const auto found = std::find_if (sliders.begin(), sliders.end(),
                                     [&slider] (const BoundSlider& b) { return b.slider == &slider; });
    return found != sliders.end() ? found->parameter : nullptr;
}

// False means the button belongs to no parameter, and the caller may handle the click itself.
bool ControlBinding::switchClicked (const juce::Button& button)
{
    const auto found = std::find_if (switches.begin(), switches.end(),
                                     [&button] (const BoundSwitch& b) { return b.button == &button; });
    if (found == switches.end())
        return false;

    auto* parameter = found->parameter;
    // Reads the state after the click, so the button must already have toggled.
    const bool on = button.getToggleState();
    // The gesture is opened and closed even when the value is unchanged, so begin and end stay
    // paired.
    parameter->beginChangeGesture();
    if (parameter->get() != on)
        parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
    parameter->endChangeGesture();
    return true;
}

// Silent updates: a notifying setValue would run onValueChange and could send the snapped value
// back to the host as a user's change.
void ControlBinding::pullParameters()
{
    for (const auto& [slider, parameter] : sliders)
        slider->setValue (static_cast<double> (parameter->get()), juce::dontSendNotification);
    for (const auto& [button, parameter] : switches)
        button->setToggleState (isOn (*parameter), juce::dontSendNotification);
}
} // namespace kaver
