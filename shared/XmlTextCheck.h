#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <iterator>

namespace kaver
{
// Settings are one small element. Texts that JUCE's XML parser mishandles are none of ours:
//  - more than this many tags: the parser descends the stack once per nested element, so a few
//    hundred kilobytes of "<a><a><a>..." in a damaged project overflow it;
//  - bytes that are not UTF-8: the parser steps over a character by its first byte alone, and can
//    step past the end of the text into the heap;
//  - a processing instruction ("<?...?>") after the first tag: inside an element, the parser
//    rolls back to it for ever;
//  - a text cut short (it must end with a tag's '>', before any zero byte, where the parser
//    stops): the parser keeps the element read so far, and a value cut just after its opening
//    quote reads as empty, which is the number 0.
constexpr std::ptrdiff_t maximumSettingsTags = 64;

inline bool endsWithATag (const char* text, const char* end)
{
    const auto* last = std::find (text, end, '\0');
    while (last != text && juce::CharacterFunctions::isWhitespace (last[-1]))
        --last;
    return last != text && last[-1] == '>';
}

inline bool isSafeForJuceXmlParser (const char* text, int length)
{
    const auto* end = text + length;
    const char instruction[] = { '<', '?' };
    const auto* firstTag = std::find (text, end, '<');

    return std::count (text, end, '<') <= maximumSettingsTags
        && juce::CharPointer_UTF8::isValidString (text, length)
        && (firstTag == end || std::search (firstTag + 1, end, std::begin (instruction), std::end (instruction)) == end)
        && endsWithATag (text, end);
}
} // namespace kaver
