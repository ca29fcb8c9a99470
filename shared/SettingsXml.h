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
// overflow the host's stack: a blob with more tags than this is not settings.
constexpr std::ptrdiff_t maximumSettingsTags = 64;

// The settings element of a saved blob (its tag compared ignoring case), or nothing when the blob
// is too short, not the wrapper, not XML or another document.
inline std::unique_ptr<juce::XmlElement> readSettings (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);
    if (std::count (bytes, bytes + sizeInBytes, '<') > maximumSettingsTags)
        return nullptr;

    // JUCE's UTF-8 decoding finishes a multi-byte sequence cut by the end of the text, reading up
    // to three bytes past it: it reads a copy that ends in zeros.
    juce::MemoryBlock padded (data, static_cast<size_t> (sizeInBytes));
    padded.append ("\0\0\0", 3);

    auto xml = juce::AudioProcessor::getXmlFromBinary (padded.getData(), sizeInBytes);
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (settingsTag.toString()))
        return nullptr;
    return xml;
}
} // namespace kaver
