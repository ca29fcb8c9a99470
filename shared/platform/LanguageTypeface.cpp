#include "LanguageTypeface.h"

#include "PreferredLanguage.h"
#include "ScriptTypeface.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kaver
{
namespace
{
// fontconfig's code for the script the named typeface was chosen for.
juce::String fontconfigLanguageFor (const juce::String& languageCode)
{
    const auto prefix = languageCode.substring (0, 2);
    return prefix == "zh" ? juce::String ("zh-cn") : prefix;
}

// The named typeface where it is installed, else an installed one that covers the language's
// script; empty when there is neither. Naming a missing typeface would leave JUCE without a face
// to draw from, so that even the Latin text would vanish.
juce::String installedTypefaceFor (const juce::String& named, const juce::String& languageCode)
{
    const auto installed = juce::Font::findAllTypefaceNames();
    if (installed.contains (named))
        return named;

    for (const auto& family : familiesCoveringLanguage (fontconfigLanguageFor (languageCode)))
        if (installed.contains (family))
            return family;

    return {};
}
} // namespace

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
    const auto language = firstPreferredLanguage();
    const auto named = typefaceForLanguage (language);
    if (named.isEmpty())
        return;

    const auto typeface = installedTypefaceFor (named, language);
    if (typeface.isNotEmpty())
        juce::Desktop::getInstance().getDefaultLookAndFeel().setDefaultSansSerifTypefaceName (typeface);
}
} // namespace kaver
