#pragma once

#include <juce_core/juce_core.h>

namespace kaver
{
// The families of installed fonts that cover a language's script, as fontconfig names them, the
// best sans-serif match first; the language is fontconfig's code, such as "ja" or "zh-cn". Empty
// where fontconfig is not the system's font catalogue (macOS, Windows) or nothing covers it.
juce::StringArray familiesCoveringLanguage (const juce::String& fontconfigLanguage);
} // namespace kaver
