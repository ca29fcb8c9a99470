#include "LanguageTypeface.h"

#include "PreferredLanguage.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kaver
{
juce::String typefaceForLanguage (const juce::String& languageCode)
{
    const auto prefix = languageCode.substring (0, 2);
    if (prefix == "zh")
        return "PingFang SC";
    if (prefix == "ja")
        return "Arial Unicode MS";
    return {};
}

void applyLanguageTypeface()
{
    const auto typeface = typefaceForLanguage (firstPreferredLanguage());
    if (typeface.isNotEmpty())
        juce::Desktop::getInstance().getDefaultLookAndFeel().setDefaultSansSerifTypefaceName (typeface);
}
} // namespace kaver
