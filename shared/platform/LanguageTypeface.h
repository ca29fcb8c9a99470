#pragma once

#include <juce_core/juce_core.h>

namespace kaver
{
// The default sans-serif typeface the editors ask for on Chinese and Japanese systems, so that
// dialogs show the script; empty for every other language (JUCE's default stays).
juce::String typefaceForLanguage (const juce::String& languageCode);

// Sets the process-wide default sans-serif typeface for the user's first preferred language. Where
// the named typeface is not installed (as on Linux), an installed one that fontconfig says covers
// the language's script stands in; where none does, JUCE's default stays.
void applyLanguageTypeface();
} // namespace kaver
