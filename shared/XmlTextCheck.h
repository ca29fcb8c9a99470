#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

namespace kaver
{
// Whether a text is one XML element of this tag (compared ignoring case) holding attributes and
// nothing else, checked by expat, a strict parser that does not loop, before JUCE's XML parser
// may see it. JUCE's parser was made for documents it wrote itself: on texts it did not write it
// has looped for ever, descended the stack once per nested element and stepped past the end of
// the text. Only a complete, well-formed document in UTF-8 passes, so a text cut short never
// does (JUCE's parser would keep the element read so far, and a value cut after its opening quote
// would load as 0); nor does anything an attributes-only element never needs: child elements,
// text, comments, processing instructions, CDATA, a document type, another declared encoding.
bool isSingleElementXml (std::string_view text, juce::StringRef tag);
} // namespace kaver
