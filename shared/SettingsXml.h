#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <memory>

namespace kaver
{
// Both plug-ins save their settings as one element of this name in JUCE's binary XML wrapper,
// with one attribute per control.
inline const juce::Identifier settingsTag { "MYPLUGINSETTINGS" };

// The settings are one element. JUCE's XML parser goes one level deeper on the stack for every
// nested element, so a damaged project holding a few hundred kilobytes of "<a><a><a>..." would
// overflow the host's stack: a text with more tags than this is not settings.
constexpr std::ptrdiff_t maximumSettingsTags = 64;

// The settings element of a saved blob (its tag compared ignoring case), or nothing when the blob
// is too short, not the wrapper, not XML or another document.
inline std::unique_ptr<juce::XmlElement> readSettings (const void* data, int sizeInBytes)
{
    // The text as getXmlFromBinary takes it: after "VC2!" and the length, no further than the blob.
    constexpr int headerSize = 8;
    if (data == nullptr || sizeInBytes <= headerSize)
        return nullptr;
    const auto* text = static_cast<const char*> (data) + headerSize;
    const auto textLength = std::min (static_cast<int> (juce::ByteOrder::littleEndianInt (text - 4)), sizeInBytes - headerSize);

    // The parser steps over a character by its first byte alone: in text that is not UTF-8 it can
    // step past the end of the string and read on through the heap.
    if (textLength > 0
        && (std::count (text, text + textLength, '<') > maximumSettingsTags
            || ! juce::CharPointer_UTF8::isValidString (text, textLength)))
        return nullptr;

    auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (settingsTag.toString()))
        return nullptr;
    return xml;
}
} // namespace kaver
