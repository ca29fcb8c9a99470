/*
 * Finds the user's first preferred language, from CoreFoundation's ordered list on Apple systems
 * and from the locale environment variables elsewhere.
 */
#include "PreferredLanguage.h"

#include <cstdlib>

#if JUCE_MAC || JUCE_IOS
    #include <CoreFoundation/CoreFoundation.h>
#endif

namespace kaver
{
namespace
{
// "ja_JP.UTF-8" becomes "ja_JP" and "de_DE@euro" becomes "de_DE"; text with neither mark passes
// through whole.
juce::String localeLanguage (const juce::String& locale)
{
    return locale.upToFirstOccurrenceOf (".", false, false).upToFirstOccurrenceOf ("@", false, false);
}

#if JUCE_MAC || JUCE_IOS
juce::String firstLanguageFromCoreFoundation()
{
    const auto languages = CFLocaleCopyPreferredLanguages();
    if (languages == nullptr)
        return {};

    // The string is made before the release because the array owns its element.
    juce::String first;
    if (CFArrayGetCount (languages) > 0)
        first = juce::String::fromCFString (static_cast<CFStringRef> (CFArrayGetValueAtIndex (languages, 0)));
    CFRelease (languages);
    return first;
}
#endif
} // namespace

juce::String firstLanguageFromEnvironment (const char* language, const char* lcAll, const char* lcMessages,
                                           const char* lang)
{
    if (language != nullptr)
    {
        // "ja:en" gives "ja". An empty first entry, as in ":en", falls through to the locale
        // variables, not to the next entry.
        const auto first = juce::String::fromUTF8 (language).upToFirstOccurrenceOf (":", false, false).trim();
        if (first.isNotEmpty())
            return localeLanguage (first);
    }

    // The order is the precedence: a non-empty LC_ALL hides LANG. An empty variable counts as
    // unset.
    for (const auto* locale : { lcAll, lcMessages, lang })
        if (locale != nullptr && *locale != 0)
            return localeLanguage (juce::String::fromUTF8 (locale).trim());

    return {};
}

juce::String firstPreferredLanguage()
{
#if JUCE_MAC || JUCE_IOS
    return firstLanguageFromCoreFoundation();
#else
    return firstLanguageFromEnvironment (std::getenv ("LANGUAGE"), std::getenv ("LC_ALL"),
                                         std::getenv ("LC_MESSAGES"), std::getenv ("LANG"));
#endif
}

bool prefersJapanese (const juce::String& languageCode)
{
    return languageCode.startsWith ("ja");
}
} // namespace kaver
