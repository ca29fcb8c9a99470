/*
 * Checks the language choice with plain strings: environment values go in as arguments, so no case
 * reads or alters the variables of the test process. One table drives the search through the four
 * variables. Two further tests feed language codes, with hyphen and underscore, to the Japanese
 * check and the typeface lookup.
 */
#include "shared/platform/LanguageTypeface.h"
#include "shared/platform/PreferredLanguage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
struct EnvironmentCase
{
    // In all four variables nullptr stands for unset and "" for set but empty; both must let the
    // search go on.
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EnvironmentCase.
void PrintTo (const EnvironmentCase& c, std::ostream* out)
{
    // The null test comes first because std::string must not be built from a null pointer.
    const auto show = [] (const char* value) { return value == nullptr ? std::string ("unset") : "\"" + std::string (value) + "\""; };
    *out << "LANGUAGE=" << show (c.language) << " LC_ALL=" << show (c.lcAll) << " LC_MESSAGES=" << show (c.lcMessages)
         << " LANG=" << show (c.lang);
}

class FirstLanguageFromEnvironment : public ::testing::TestWithParam<EnvironmentCase>
{
};

TEST_P (FirstLanguageFromEnvironment, FollowsGettextOrder)
{
    const auto& c = GetParam();
    EXPECT_EQ (kaver::firstLanguageFromEnvironment (c.language, c.lcAll, c.lcMessages, c.lang), juce::String (c.expected));
}

// "ja_JP:en_US" yields its first entry, while ":" holds only empty ones and falls through to
// "zh_CN.UTF-8", which loses its codeset and gives "zh_CN".
INSTANTIATE_TEST_SUITE_P (
    Cases, FirstLanguageFromEnvironment,
    ::testing::Values (EnvironmentCase { "ja_JP:en_US", "de_DE.UTF-8", nullptr, "fr_FR.UTF-8", "ja_JP" },
                       EnvironmentCase { "", "de_DE.UTF-8", "it_IT", "fr_FR", "de_DE" },
                       EnvironmentCase { ":", nullptr, "zh_CN.UTF-8", "fr_FR", "zh_CN" },
                       EnvironmentCase { nullptr, "", "", "ja_JP.UTF-8", "ja_JP" },
                       EnvironmentCase { nullptr, nullptr, nullptr, "sr_RS@latin", "sr_RS" },
                       EnvironmentCase { nullptr, nullptr, nullptr, "C", "C" },
                       EnvironmentCase { nullptr, nullptr, nullptr, nullptr, "" },
                       EnvironmentCase { "", "", "", "", "" }));

TEST (LanguageChoice, OnlyJapaneseCodesGiveJapanese)
{
    for (const auto* code : { "ja", "ja-JP", "ja_JP" })
        EXPECT_TRUE (kaver::prefersJapanese (code)) << code;
    // "jv" shares its first letter with "ja", so comparing one letter would fail here.
    for (const auto* code : { "", "en", "zh-Hans", "zh_CN", "jv", "C" })
        EXPECT_FALSE (kaver::prefersJapanese (code)) << code;
}

TEST (LanguageChoice, TypefaceByFirstTwoCharacters)
{
    EXPECT_EQ (kaver::typefaceForLanguage ("zh-Hant"), "PingFang SC");
    EXPECT_EQ (kaver::typefaceForLanguage ("zh_CN"), "PingFang SC");
    EXPECT_EQ (kaver::typefaceForLanguage ("ja_JP"), "Arial Unicode MS");
    EXPECT_EQ (kaver::typefaceForLanguage ("en_GB"), "");
    EXPECT_EQ (kaver::typefaceForLanguage (""), "");
}
} // namespace
