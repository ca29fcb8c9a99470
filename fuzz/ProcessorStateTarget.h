#pragma once

#include "shared/SettingsXml.h"
#include "shared/XmlTextCheck.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzing
{
// Every attribute of an element, "name=value" each, in order.
inline juce::String attributesOf (const juce::XmlElement& element)
{
    juce::StringArray attributes;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        attributes.add (element.getAttributeName (i) + "=" + element.getAttributeValue (i));
    return attributes.joinIntoString ("\n");
}

// Settings the check lets through are read with the names and values expat read in the text, and
// written out again by JUCE (as getStateInformation writes them) they read back the same: a tab,
// a new line or a letter outside ASCII in what a damaged or hand-made state holds survives the
// next save.
inline void expectSettingsReadBackAsRead (const std::uint8_t* data, std::size_t size)
{
    const auto settings = kaver::readSettings (data, static_cast<int> (size));
    if (settings == nullptr)
        return;

    const auto checked =
        kaver::singleElementOf (kaver::settingsText (data, static_cast<int> (size)), kaver::settingsTag.toString());
    if (checked == nullptr || attributesOf (*checked) != attributesOf (*settings))
    {
        std::fprintf (stderr, "settings read as\n%s\nwhere the check read\n%s\n", attributesOf (*settings).toRawUTF8(),
                      checked == nullptr ? "nothing" : attributesOf (*checked).toRawUTF8());
        std::abort();
    }

    juce::MemoryBlock rewritten;
    juce::AudioProcessor::copyXmlToBinary (*settings, rewritten);
    const auto again = kaver::readSettings (rewritten.getData(), static_cast<int> (rewritten.getSize()));
    if (again == nullptr || attributesOf (*again) != attributesOf (*settings))
    {
        std::fprintf (stderr, "settings read as\n%s\nread back as\n%s\n", attributesOf (*settings).toRawUTF8(),
                      again == nullptr ? "nothing" : attributesOf (*again).toRawUTF8());
        std::abort();
    }
}

// Any bytes as a processor's saved settings, straight into setStateInformation. Whatever they
// leave behind must be settings a host can hold: every parameter within 0 ... 1 (so not NaN),
// and the state saved from them loads into another instance as the same values.
template <typename Processor>
void loadAnyState (const std::uint8_t* data, std::size_t size)
{
    expectSettingsReadBackAsRead (data, size);
    static Processor loaded, reloaded;
    loaded.setStateInformation (data, static_cast<int> (size));

    juce::MemoryBlock saved;
    loaded.getStateInformation (saved);
    reloaded.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    const auto& parameters = loaded.getParameters();
    for (int index = 0; index < parameters.size(); ++index)
    {
        const auto value = parameters[index]->getValue();
        const auto reloadedValue = reloaded.getParameters()[index]->getValue();
        if (! (value >= 0.0f && value <= 1.0f) || std::abs (reloadedValue - value) > 1.0e-6f)
        {
            std::fprintf (stderr, "parameter %d holds %.9g, and %.9g once saved and loaded again\n", index,
                          static_cast<double> (value), static_cast<double> (reloadedValue));
            std::abort();
        }
    }
}
} // namespace fuzzing
