#include "SettingsXml.h"

#include "XmlTextCheck.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace kaver
{
// The text as AudioProcessor::getXmlFromBinary takes it: after "VC2!" and a positive length, as
// many bytes as the length says and the blob holds, up to the first zero byte, where JUCE's
// reading stops (a host may hand back a blob padded with zeros and more).
std::string_view settingsText (const void* data, int sizeInBytes)
{
    constexpr int headerSize = 8;
    if (data == nullptr || sizeInBytes <= headerSize || std::memcmp (data, "VC2!", 4) != 0)
        return {};

    const auto* text = static_cast<const char*> (data) + headerSize;
    const auto length = static_cast<int> (juce::ByteOrder::littleEndianInt (text - 4));
    if (length <= 0)
        return {};

    const std::string_view available (text, static_cast<size_t> (std::min (length, sizeInBytes - headerSize)));
    return available.substr (0, available.find ('\0'));
}

std::unique_ptr<juce::XmlElement> readSettings (const void* data, int sizeInBytes)
{
    // The element as expat read it: a second parser could read the same text otherwise (JUCE's
    // keeps a tab in a value and stops a name at a letter outside ASCII).
    return singleElementOf (settingsText (data, sizeInBytes), settingsTag.toString());
}
} // namespace kaver
