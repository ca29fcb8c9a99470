#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace kaver
{
// Both plug-ins save their settings as one element of this name in JUCE's binary XML wrapper,
// with one attribute per control.
inline const juce::Identifier settingsTag { "MYPLUGINSETTINGS" };

// The settings element of a saved blob (its tag compared ignoring case), or nothing when the blob
// is too short, not the wrapper, not XML or another document.
inline std::unique_ptr<juce::XmlElement> readSettings (const void* data, int sizeInBytes)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (settingsTag.toString()))
        return nullptr;
    return xml;
}
} // namespace kaver
