#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string_view>

namespace kaver
{
// Both plug-ins save their settings as one element of this name in JUCE's binary XML wrapper
// ("VC2!", the text's length, the text, a zero byte), with one attribute per control.
inline const juce::Identifier settingsTag { "MYPLUGINSETTINGS" };

// The settings element of a saved blob (its tag compared ignoring case), or nothing when the blob
// is too short, not the wrapper, or its text is not exactly one settings element with attributes
// (isSingleElementXml): a text cut short, damaged or of another document loads nothing.
std::unique_ptr<juce::XmlElement> readSettings (const void* data, int sizeInBytes);

// The text a saved blob wraps, as JUCE's getXmlFromBinary takes it: after "VC2!" and a positive
// length, as many bytes as the length says and the blob holds, up to the first zero byte. Empty
// where the blob is not the wrapper.
std::string_view settingsText (const void* data, int sizeInBytes);
} // namespace kaver
