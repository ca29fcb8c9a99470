#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string_view>

namespace kaver
{
// Whether a text is one XML element of this tag (compared ignoring case) holding attributes and
// nothing else, checked by expat, a strict parser that does not loop, in place of JUCE's XML
// parser. JUCE's parser was made for documents it wrote itself: on texts it did not write it
// has looped for ever, descended the stack once per nested element and stepped past the end of
// the text, and it reads some well-formed ones otherwise (a tab kept in a value, no element at
// all where a name holds a letter outside ASCII). Only a complete, well-formed document in UTF-8
// passes, so a text cut short never does (JUCE's parser would keep the element read so far, and a
// value cut after its opening quote would load as 0); nor does anything an attributes-only
// element never needs: child elements, text, comments, processing instructions, CDATA, a document
// type, another declared encoding.
bool isSingleElementXml (std::string_view text, juce::StringRef tag);

// The element of such a text as expat reads it: its tag as written, and its attributes in their
// order, with the values as XML defines them (references replaced; a tab, new line or carriage
// return written as such inside a value is a space). Null for any other text.
std::unique_ptr<juce::XmlElement> singleElementOf (std::string_view text, juce::StringRef tag);
} // namespace kaver
