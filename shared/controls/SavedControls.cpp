/*
 * Copies control values between a processor's parameters and the attributes of a settings element,
 * walking the same table both ways. Loading first turns each attribute into a number, with the
 * current value as fallback, and then the switch or continuous loader applies the plug-in's rules
 * and sets the parameter through the host. The parameters must already have been added from that
 * table.
 */
#include "SavedControls.h"

#include "ControlParameters.h"
#include "shared/ApproximatelyEqual.h"
#include "shared/Parameters.h"

#include <cmath>

namespace kaver
{
namespace
{
    // The fallback serves twice: for an absent attribute and for one that parses to NaN.
    double readNumber (const juce::XmlElement& settings, const char* id, double current)
    {
        const auto number = settings.getDoubleAttribute (id, current);
        return std::isnan (number) ? current : number;
    }

    void loadSwitch (juce::AudioParameterBool& parameter, double number, LoadingRules rules)
    {
        // A saved 0.3 is off under fromHalf but on under whenNotZero. Narrowing to float first
        // compares at the parameter's own precision, so 0.49999999 rounds to 0.5 and is on.
        const bool on =
            rules.switchOn == LoadingRules::SwitchOn::fromHalf ? static_cast<float> (number) >= 0.5f : number != 0.0;
        if (rules.tellHost == LoadingRules::TellHost::everyControl || on != isOn (parameter))
            parameter.setValueNotifyingHost (on ? 1.0f : 0.0f);
    }

    void loadContinuous (juce::AudioParameterFloat& parameter, double number, LoadingRules rules)
    {
        // convertTo0to1 limits the value to the range; the parameter then snaps it to 0.001.
        const auto value = static_cast<float> (number);
        // The tolerance absorbs rounding from the trip through text, so an unchanged value is not
        // announced as a change.
        if (rules.tellHost == LoadingRules::TellHost::changesOnly && approximatelyEqual (value, parameter.get()))
            return;
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    }
} // namespace

void writeControls (juce::XmlElement& settings, juce::AudioProcessor& processor, ControlTable table)
{
    for (const auto* control : table)
    {
        if (control->isSwitch())
            settings.setAttribute (control->id,
                                   isOn (parameterFor<juce::AudioParameterBool> (processor, *control)) ? 1 : 0);
        else
            settings.setAttribute (
                control->id, static_cast<double> (parameterFor<juce::AudioParameterFloat> (processor, *control).get()));
    }
}

void loadControls (const juce::XmlElement& settings, juce::AudioProcessor& processor, ControlTable table,
                   LoadingRules rules)
{
    for (const auto* control : table)
    {
        if (control->isSwitch())
        {
            auto& parameter = parameterFor<juce::AudioParameterBool> (processor, *control);
            // The current state goes in as 1 or 0, which both switch rules read back unchanged.
            loadSwitch (parameter, readNumber (settings, control->id, isOn (parameter) ? 1.0 : 0.0), rules);
        }
        else
        {
            auto& parameter = parameterFor<juce::AudioParameterFloat> (processor, *control);
            loadContinuous (parameter, readNumber (settings, control->id, static_cast<double> (parameter.get())),
                            rules);
        }
    }
}
} // namespace kaver
