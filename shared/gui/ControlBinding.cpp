/*
 * Makes controls for the processor's parameters and carries values both ways between them.
 * createControls records each control with its parameter in bound; that list decides which
 * controls may change a value and which ones pullParameters refreshes. Changes by the user find
 * their parameter through a lookup by name, so a control must keep the parameter name it was made
 * with. The list holds plain pointers, so the window's controls have to stay alive as long as
 * pulls are made.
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
    // The same limit cuts the name given to a control and the name compared in lookups, so a
    // parameter name over 100 characters still matches its control.
    constexpr int maxNameLength = 100;
}

ControlBinding::ControlBinding (juce::AudioProcessor& processorToBind, ControlTable controls)
    : processor (processorToBind), table (controls)
{
}

void ControlBinding::createControls (const ControlMaker& makeControl)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const bool isSwitch = dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr;
        // Parameters of other kinds, such as choices or integers, are passed over without a
        // warning.
        if (ranged == nullptr || ! (isSwitch || dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr))
            continue;

        const auto id = ranged->getParameterID();
        const auto* control = table.find (id.toRawUTF8());
        // No table entry, an entry of the other kind and a maker that returns null all end in the
        // same warning, and the parameter stays unbound.
        auto* component = control != nullptr && control->isSwitch() == isSwitch
                              ? makeControl (*control, parameter->getName (maxNameLength))
                              : nullptr;
        if (component != nullptr)
            bound.push_back ({ component, ranged });
        else
            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "ParamError",
                                                    "paramID : " + id);
    }
}

std::unique_ptr<juce::Slider> ControlBinding::makeSlider (juce::Component& owner, const Control& control,
                                                          const juce::String& name, juce::Slider::SliderStyle style,
                                                          int dragPixels, juce::LookAndFeel& look)
{
    auto slider = std::make_unique<FineAdjustSlider> (name);
    owner.addAndMakeVisible (*slider);
    slider->setSliderStyle (style);
    slider->addListener (this);
    slider->setRange (0.0, 1.0, 0.001);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider->setMouseDragSensitivity (dragPixels);
    if (control.doubleClickValue)
        slider->setDoubleClickReturnValue (true, static_cast<double> (*control.doubleClickValue));
    // Relative drags everywhere: a click on the track does not make the control jump.
    slider->setSliderSnapsToMousePosition (false);
    // The slider does not own its look, which therefore has to outlive it.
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
    button->setToggleState (initiallyOn, juce::dontSendNotification);
    button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button->addListener (&listener);
    button->setLookAndFeel (&look);
    button->setWantsKeyboardFocus (false);
    return button;
}

juce::AudioProcessorParameter* ControlBinding::findParameterNamed (const juce::String& name) const
{
    for (auto* parameter : processor.getParameters())
        if (parameter->getName (maxNameLength) == name)
            return parameter;
    return nullptr;
}

juce::AudioParameterFloat* ControlBinding::parameterForSlider (const juce::Slider& slider) const
{
    return dynamic_cast<juce::AudioParameterFloat*> (findParameterNamed (slider.getName()));
}

void ControlBinding::sliderDragStarted (juce::Slider* slider)
{
    if (auto* parameter = parameterForSlider (*slider))
        parameter->beginChangeGesture();
}

void ControlBinding::sliderDragEnded (juce::Slider* slider)
{
    if (auto* parameter = parameterForSlider (*slider))
        parameter->endChangeGesture();
}

void ControlBinding::sliderValueChanged (juce::Slider* slider)
{
    auto* parameter = parameterForSlider (*slider);
    // While its maker is still running, a slider is not yet in bound, so values set during its
    // construction do not reach the host.
    if (parameter == nullptr || ! isBound (*slider))
        return;

    const auto value = static_cast<float> (slider->getValue());
    if (! approximatelyEqual (value, parameter->get()))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

bool ControlBinding::switchClicked (const juce::Button& button)
{
    auto* parameter = dynamic_cast<juce::AudioParameterBool*> (findParameterNamed (button.getName()));
    if (parameter == nullptr || ! isBound (button))
        return false;

    const bool on = button.getToggleState();
    // The gesture is opened and closed even when there is nothing to set. If automation has turned
    // the parameter on since the last pull, a click flips the button from off to on and finds the
    // values equal.
    parameter->beginChangeGesture();
    if (parameter->get() != on)
        parameter->setValueNotifyingHost (on ? 1.0f : 0.0f);
    parameter->endChangeGesture();
    return true;
}

void ControlBinding::pullParameters()
{
    for (const auto& [component, parameter] : bound)
    {
        auto* slider = dynamic_cast<juce::Slider*> (component);
        auto* continuous = dynamic_cast<juce::AudioParameterFloat*> (parameter);
        // Notifying here could overwrite the parameter with the slider's rounded value: 0.1234
        // shows as 0.123 at steps of 0.001, and sliderValueChanged would send that back.
        if (slider != nullptr && continuous != nullptr)
            slider->setValue (static_cast<double> (continuous->get()), juce::dontSendNotification);

        auto* button = dynamic_cast<juce::Button*> (component);
        auto* onOff = dynamic_cast<juce::AudioParameterBool*> (parameter);
        if (button != nullptr && onOff != nullptr)
            button->setToggleState (isOn (*onOff), juce::dontSendNotification);
    }
}

bool ControlBinding::isBound (const juce::Component& component) const
{
    // Goes by address, not by name: another component that merely carries a parameter's name does
    // not count as bound.
    return std::any_of (bound.begin(), bound.end(),
                        [&component] (const Bound& b) { return b.component == &component; });
}
} // namespace kaver
