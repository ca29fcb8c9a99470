/*
 * Converts between a plug-in's own parameter range and JUCE's 0 to 1, and holds the current value
 * as an atomic float with a change mark beside it. setValue stores and marks, takeChange clears
 * the mark and hands on the plain value, and updateFromPlugin stores without marking, so what the
 * plug-in reports is not sent back to it.
 */
#include "ClapParameter.h"

#include <cmath>

namespace host
{
// The class must declare info before value, because initialising value already reads the range
// from info.
ClapParameter::ClapParameter (const clap_plugin& hostedPlugin, const clap_plugin_params& pluginParams,
                              const clap_param_info& parameterInfo, std::function<void()> onChangeByHost)
    : plugin (hostedPlugin), params (pluginParams), info (parameterInfo), changedByHost (std::move (onChangeByHost)),
      value (normalisedValue (parameterInfo.default_value))
{
    double current = info.default_value;
    if (params.get_value (&plugin, info.id, &current))
        value.store (normalisedValue (current));
}

double ClapParameter::plainValue (float normalised) const noexcept
{
    // A range of -60 to 12 turns 0.5 into -24; a stepped range of 0 to 3 gives 1.5, rounded to 2.
    const auto plain = info.min_value + static_cast<double> (normalised) * (info.max_value - info.min_value);
    return stepped() ? std::round (plain) : plain;
}

float ClapParameter::normalisedValue (double plain) const noexcept
{
    const auto span = info.max_value - info.min_value;
    return span > 0.0 ? static_cast<float> (juce::jlimit (0.0, 1.0, (plain - info.min_value) / span)) : 0.0f;
}

bool ClapParameter::takeChange (double& plain) noexcept
{
    // The mark is cleared before the value is read: a setValue landing in between marks it again,
    // so the newer value may be sent twice but is not lost.
    if (!changed.exchange (false))
        return false;
    plain = plainValue (value.load());
    return true;
}

void ClapParameter::updateFromPlugin (double plain) noexcept
{
    value.store (normalisedValue (plain));
}

void ClapParameter::setValue (float newValue)
{
    value.store (juce::jlimit (0.0f, 1.0f, newValue));
    changed.store (true);
    changedByHost();
}

juce::String ClapParameter::getName (int maximumLength) const
{
    return juce::String (juce::CharPointer_UTF8 (info.name)).substring (0, maximumLength);
}

juce::String ClapParameter::getText (float normalised, int maximumLength) const
{
    char text[256] = {};
    const auto plain = plainValue (normalised);
    if (params.value_to_text != nullptr && params.value_to_text (&plugin, info.id, plain, text, sizeof (text)))
        return juce::String (juce::CharPointer_UTF8 (text)).substring (0, maximumLength);
    return juce::String (plain, 2).substring (0, maximumLength);
}

float ClapParameter::getValueForText (const juce::String& text) const
{
    double plain = 0.0;
    if (params.text_to_value != nullptr && params.text_to_value (&plugin, info.id, text.toRawUTF8(), &plain))
        return normalisedValue (plain);
    return normalisedValue (text.getDoubleValue());
}

int ClapParameter::getNumSteps() const
{
    // Both ends count, so 0 to 3 makes four steps.
    return stepped() ? static_cast<int> (info.max_value - info.min_value) + 1
                     : juce::AudioProcessor::getDefaultNumParameterSteps();
}
} // namespace host
