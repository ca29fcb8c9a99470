#include "support/ScopedLanguage.h"

#include "shared/platform/LanguageTypeface.h"
#include "shared/platform/ScriptTypeface.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

using kaver::testing::ScopedLanguage;

namespace
{
juce::LookAndFeel& defaultLook()
{
    return juce::Desktop::getInstance().getDefaultLookAndFeel();
}

juce::String defaultSansSerifFamily()
{
    return defaultLook().getTypefaceForFont (juce::Font (juce::FontOptions (16.0f)))->getName();
}

// The text in the default font, black on transparent, as the dialogs would draw it.
juce::Image draw (const juce::String& text)
{
    juce::Image image (juce::Image::ARGB, 160, 40, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::black);
    g.setFont (juce::Font (juce::FontOptions (24.0f)));
    g.drawText (text, image.getBounds(), juce::Justification::centred);
    return image;
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

class LanguageTypefaceTest : public ::testing::Test
{
protected:
    ~LanguageTypefaceTest() override { defaultLook().setDefaultSansSerifTypefaceName ({}); }
};

// "Arial Unicode MS" is not on a Linux system: without a stand-in the Japanese dialogs would show
// a box for every character. A font without kana draws them as the same box it draws for
// characters that no font has, so the two pictures would be equal.
TEST_F (LanguageTypefaceTest, JapaneseGetsAnInstalledTypefaceThatDrawsKana)
{
    const auto covering = kaver::familiesCoveringLanguage ("ja");
    ASSERT_FALSE (covering.isEmpty()) << "no Japanese font is installed (scripts/setup installs one)";

    ScopedLanguage japanese { "ja_JP", nullptr };
    kaver::applyLanguageTypeface();

    const auto family = defaultSansSerifFamily();
    EXPECT_TRUE (covering.contains (family)) << family;
    EXPECT_TRUE (juce::Font::findAllTypefaceNames().contains (family)) << family;

    const auto kana = draw (juce::String::fromUTF8 ("について"));
    EXPECT_FALSE (samePixels (kana, draw (juce::String::fromUTF8 ("\uE000\uE001\uE002\uE003"))));
    EXPECT_FALSE (samePixels (kana, draw ({})));
}

TEST_F (LanguageTypefaceTest, OtherLanguagesKeepJucesDefault)
{
    const auto before = defaultSansSerifFamily();
    for (const auto* lang : { "en_US.UTF-8", "de_DE", "" })
    {
        ScopedLanguage language { nullptr, lang };
        kaver::applyLanguageTypeface();
        EXPECT_EQ (defaultSansSerifFamily(), before) << lang;
    }
}
} // namespace
