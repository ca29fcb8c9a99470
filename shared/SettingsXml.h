#pragma once

#include "XmlTextCheck.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <memory>

namespace kaver
{
// Both plug-ins save their settings as one element of this name in JUCE's binary XML wrapper,
// with one attribute per control.
inline const juce::Identifier settingsTag { "MYPLUGINSETTINGS" };

// The settings element of a saved blob (its tag compared ignoring case), or nothing when the blob
// is too short, not the wrapper, a text JUCE's parser mishandles (one cut short among them), not
// XML or another document.
inline std::unique_ptr<juce::XmlElement> readSettings (const void* data, int sizeInBytes)
{
    // The text as getXmlFromBinary takes it: after "VC2!" and the length, no further than the blob.
    constexpr int headerSize = 8;
    if (data == nullptr || sizeInBytes <= headerSize)
        return nullptr;
    const auto* text = static_cast<const char*> (data) + headerSize;
    const auto textLength = std::min (static_cast<int> (juce::ByteOrder::littleEndianInt (text - 4)), sizeInBytes - headerSize);

    if (textLength > 0 && ! isSafeForJuceXmlParser (text, textLength))
        return nullptr;

    auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (settingsTag.toString()))
        return nullptr;
    return xml;
}
} // namespace kaver
