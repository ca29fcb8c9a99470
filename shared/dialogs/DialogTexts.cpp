/*
 * Builds the wording of the about box and of the question about a newer version from a product's
 * name and version and a language flag. Nothing is kept between calls and nothing is shown here:
 * the caller picks the language once and passes the finished strings to the windows.
 */
#include "DialogTexts.h"

namespace kaver
{
namespace
{
// The credits name the maker's teams, the same in both languages.
constexpr const char* soundDesigner = "KAVER-AUDIO Sound Lab";
constexpr const char* interfaceDesigner = "KAVER-AUDIO Design Team";
constexpr const char* developer = "KAVER-AUDIO Engineering";
constexpr const char* distributor = "KAVER-AUDIO";
constexpr const char* closingLine = "Thank you for making music with KAVER-AUDIO.";

// The texts are written here in UTF-8; juce::String would read a plain char* as ASCII.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}
} // namespace

AboutText aboutText (const Product& product, bool japanese)
{
    const auto name = utf8 (product.name);
    const auto inLanguage = [japanese] (const char* english, const char* inJapanese)
    { return utf8 (japanese ? inJapanese : english); };

    // Starting from a juce::String makes each following + a string concatenation. The second "\n"
    // leaves an empty line after the version and another sets off the closing line, so the message
    // has eight lines: version, blank, four credits, blank, thanks.
    return { japanese ? name + utf8 ("について") : "About " + name,
             "Version:" + utf8 (product.version) + "\n"
                 + "\n"
                 + inLanguage ("Sound design : ", "サウンドデザイン : ") + soundDesigner + "\n"
                 + inLanguage ("UI Design : ", "UIデザイン : ") + interfaceDesigner + "\n"
                 + inLanguage ("Development : ", "開発 : ") + developer + "\n"
                 + inLanguage ("Distribute : ", "販売 : ") + distributor + "\n"
                 + "\n"
                 + closingLine };
}

UpdateQuestionText updateQuestionText (const Product& product, bool japanese)
{
    const auto name = utf8 (product.name);
    if (japanese)
        return { utf8 ("新しいバージョンの") + name + utf8 ("がリリースされています"),
                 utf8 ("Webサイトから新しいバージョンを入手しますか？ "), utf8 ("はい"), utf8 ("いいえ") };

    return { "New " + name + " is released", "Do you want to get the new version ? ", "Yes, open the webpage",
             "No, check later" };
}
} // namespace kaver
