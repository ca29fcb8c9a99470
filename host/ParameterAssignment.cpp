/*
 * Turns "key=value" text into a checked pair and sets the value on the parameter that the key
 * names. parse() does the checking without a processor, so an unknown key comes to light when
 * apply() calls find(), which takes the first parameter that matches.
 */
#include "ParameterAssignment.h"

#include "HostError.h"

namespace host
{
namespace
{
    // JUCE's VST3 client publishes a declared identifier as its 31-bit string hash.
    juce::String juceVst3ParameterId (const juce::String& declaredId)
    {
        // The mask clears the sign bit, so a hash of -1 becomes "2147483647".
        return juce::String (static_cast<juce::uint32> (declaredId.hashCode()) & 0x7fffffffu);
    }

    bool matches (const juce::AudioProcessorParameter& parameter, const juce::String& key)
    {
        // All the tests are tried on one parameter before the next, so position in the list beats
        // the kind of match: with key "2", a parameter at index 0 whose identifier is "2" wins
        // over the one at index 2.
        const auto id = parameterIdentifier (parameter);
        return id == key
            || id == juceVst3ParameterId (key)
            || parameter.getName (1024).equalsIgnoreCase (key)
            || (key.containsOnly ("0123456789") && key.isNotEmpty() && key.getIntValue() == parameter.getParameterIndex());
    }
} // namespace

juce::String parameterIdentifier (const juce::AudioProcessorParameter& parameter)
{
    if (const auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter))
        return hosted->getParameterID();
    if (const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (&parameter))
        return withId->paramID;
    return juce::String (parameter.getParameterIndex());
}

ParameterAssignment ParameterAssignment::parse (const juce::String& text)
{
    const auto key = text.upToFirstOccurrenceOf ("=", false, false).trim();
    const auto value = text.fromFirstOccurrenceOf ("=", false, false).trim();

    // The character check is needed because getDoubleValue() reads a leading number and ignores
    // what follows: "0.5dB" would otherwise pass as 0.5.
    if (key.isEmpty() || ! text.contains ("=") || value.isEmpty()
        || ! value.containsOnly ("0123456789.-+eE") || value.getDoubleValue() < 0 || value.getDoubleValue() > 1)
        throw HostError ("--set wants id=value with a value from 0 to 1, not \"" + text.toStdString() + "\"");

    return { key, value.getFloatValue() };
}

juce::AudioProcessorParameter& ParameterAssignment::find (juce::AudioProcessor& processor) const
{
    for (auto* parameter : processor.getParameters())
        if (matches (*parameter, key))
            return *parameter;

    throw HostError ("unknown parameter: " + key.toStdString());
}

void ParameterAssignment::apply (juce::AudioProcessor& processor) const
{
    find (processor).setValue (value);
}
} // namespace host
