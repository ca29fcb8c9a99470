#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <vector>

namespace kaver::testing
{
// What a dialog shows: its title, its message and its buttons' labels.
struct AlertWindowTexts
{
    juce::String title;
    juce::String message;
    juce::StringArray buttons;
};

inline std::vector<juce::TextButton*> buttonsOf (juce::AlertWindow& window)
{
    std::vector<juce::TextButton*> buttons;
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttons.push_back (button);
    return buttons;
}

// The window's texts as it shows them. The message is read back from the accessible description,
// which the window makes of its title, ". " and the message.
inline AlertWindowTexts textsOf (juce::AlertWindow& window)
{
    AlertWindowTexts texts { window.getName(),
                             window.getDescription().fromFirstOccurrenceOf (window.getName() + ". ", false, false),
                             {} };
    for (auto* button : buttonsOf (window))
        texts.buttons.add (button->getButtonText());
    return texts;
}

inline void expectTexts (juce::AlertWindow& window, const AlertWindowTexts& expected)
{
    const auto shown = textsOf (window);
    EXPECT_EQ (shown.title, expected.title);
    EXPECT_EQ (shown.message, expected.message);
    EXPECT_EQ (shown.buttons, expected.buttons);
}

// The about box of a product: the title, the version line and the credits, in English or Japanese.
inline AlertWindowTexts aboutBoxTexts (const char* productName, const char* version, bool japanese)
{
    const auto name = juce::String::fromUTF8 (productName);
    const auto inLanguage = [japanese] (const char* english, const char* inJapanese)
    { return juce::String::fromUTF8 (japanese ? inJapanese : english); };
    return { japanese ? name + juce::String::fromUTF8 ("について") : "About " + name,
             "Version:" + juce::String (version) + "\n"
                 + "\n"
                 + inLanguage ("Sound design : ", "サウンドデザイン : ") + "KAVER-AUDIO Sound Lab\n"
                 + inLanguage ("UI Design : ", "UIデザイン : ") + "KAVER-AUDIO Design Team\n"
                 + inLanguage ("Development : ", "開発 : ") + "KAVER-AUDIO Engineering\n"
                 + inLanguage ("Distribute : ", "販売 : ") + "KAVER-AUDIO\n"
                 + "\n"
                 + "Thank you for making music with KAVER-AUDIO.",
             { "  OK  " } };
}

// The question that comes first while a newer version of the product exists.
inline AlertWindowTexts updateQuestionTexts (const char* productName, bool japanese)
{
    const auto name = juce::String::fromUTF8 (productName);
    if (japanese)
        return { juce::String::fromUTF8 ("新しいバージョンの") + name
                     + juce::String::fromUTF8 ("がリリースされています"),
                 juce::String::fromUTF8 ("Webサイトから新しいバージョンを入手しますか？ "),
                 { juce::String::fromUTF8 ("はい"), juce::String::fromUTF8 ("いいえ") } };
    return { "New " + name + " is released", "Do you want to get the new version ? ",
             { "Yes, open the webpage", "No, check later" } };
}
} // namespace kaver::testing
