#pragma once

#include <juce_core/juce_core.h>

namespace kaver
{
// The first of the user's preferred languages as a code such as "ja-JP", "ja_JP" or "en";
// empty when the system names none. On macOS the first entry of the user's language list, on
// other systems the environment as gettext reads it.
juce::String firstPreferredLanguage();

// The environment rule on its own, for systems without a language list: the first entry of
// LANGUAGE (a colon-separated list), else the locale of LC_ALL, LC_MESSAGES or LANG, the first
// that is set and not empty. A locale's encoding and modifier (".UTF-8", "@euro") are cut off.
juce::String firstLanguageFromEnvironment (const char* language, const char* lcAll, const char* lcMessages,
                                           const char* lang);

// Texts are Japanese exactly when the first preferred language begins with "ja".
bool prefersJapanese (const juce::String& languageCode);
} // namespace kaver
