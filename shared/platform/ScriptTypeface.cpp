/*
 * Asks fontconfig for its sorted sans-serif matches for a language and keeps the family names of
 * the fonts that cover it. Where fontconfig is not used, the list is empty.
 */
#include "ScriptTypeface.h"

#if JUCE_LINUX || JUCE_BSD
    #include <fontconfig/fontconfig.h>
#endif

namespace kaver
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
// The destroy function is a template argument, so each smart pointer frees its object on every
// return path without storing a function pointer.
template <typename Object, void (*destroy) (Object*)>
struct FontconfigDeleter
{
    void operator() (Object* object) const { destroy (object); }
};

using PatternPtr = std::unique_ptr<FcPattern, FontconfigDeleter<FcPattern, FcPatternDestroy>>;
using LangSetPtr = std::unique_ptr<FcLangSet, FontconfigDeleter<FcLangSet, FcLangSetDestroy>>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontconfigDeleter<FcFontSet, FcFontSetDestroy>>;

const FcChar8* asFcString (const char* text)
{
    return reinterpret_cast<const FcChar8*> (text);
}

bool covers (FcPattern* font, const FcChar8* language)
{
    // The language set stays owned by the font's pattern, so it must not be destroyed here. Only
    // an exact match counts: a font listing just "zh-tw" is refused for "zh-cn".
    FcLangSet* languages = nullptr;
    return FcPatternGetLangSet (font, FC_LANG, 0, &languages) == FcResultMatch
           && FcLangSetHasLang (languages, language) == FcLangEqual;
}
} // namespace

juce::StringArray familiesCoveringLanguage (const juce::String& fontconfigLanguage)
{
    const auto* language = asFcString (fontconfigLanguage.toRawUTF8());
    const PatternPtr pattern { FcPatternCreate() };
    const LangSetPtr languages { FcLangSetCreate() };
    if (pattern == nullptr || languages == nullptr)
        return {};

    // The sans-serif fonts fontconfig would pick for the language, best first, as fc-match shows.
    FcLangSetAdd (languages.get(), language);
    // The pattern takes its own copy of the set, so both smart pointers still free what they hold.
    FcPatternAddLangSet (pattern.get(), FC_LANG, languages.get());
    FcPatternAddString (pattern.get(), FC_FAMILY, asFcString ("sans-serif"));
    // Both substitutions must come before the sort: they apply the configuration's rules, such as
    // aliases for "sans-serif", and fill in unset properties.
    FcConfigSubstitute (nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute (pattern.get());

    auto result = FcResultNoMatch;
    // FcTrue drops fonts that add no characters to those ranked before them.
    const FontSetPtr fonts { FcFontSort (nullptr, pattern.get(), FcTrue, nullptr, &result) };
    if (fonts == nullptr)
        return {};

    juce::StringArray families;
    for (int i = 0; i < fonts->nfont; ++i)
    {
        auto* font = fonts->fonts[i];
        // Sorting ranks fonts by closeness and does not filter them, so fonts without the language
        // are skipped here.
        if (! covers (font, language))
            continue;

        // A font may carry its family name in several languages ("IPAexGothic", "IPAexゴシック").
        FcChar8* family = nullptr;
        for (int name = 0; FcPatternGetString (font, FC_FAMILY, name, &family) == FcResultMatch; ++name)
            families.addIfNotAlreadyThere (juce::String::fromUTF8 (reinterpret_cast<const char*> (family)));
    }
    return families;
}
#else
juce::StringArray familiesCoveringLanguage (const juce::String&)
{
    return {};
}
#endif
} // namespace kaver
