/*
 * Runs expat once over a whole text and builds a JUCE element from the one start tag it accepts.
 * The handlers share a Reading through expat's user data; whichever meets something unwanted marks
 * it refused and stops the parser. The element is handed out only if expat finished without error,
 * nothing was refused and an element was seen, so a partly built result never gets out.
 */
#include "XmlTextCheck.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <type_traits>

namespace kaver
{
namespace
{
    // What expat has reported so far; the first thing an attributes-only element never holds stops it.
    struct Reading
    {
        XML_Parser parser;
        juce::StringRef tag;
        bool sawElement = false;
        bool refused = false;
        std::unique_ptr<juce::XmlElement> element;
    };

    Reading& readingOf (void* userData)
    {
        return *static_cast<Reading*> (userData);
    }

    // XML_FALSE makes the stop final, so XML_Parse returns an error. Expat may still make a few
    // callbacks after a stop, and the flag keeps the refusal whatever they do.
    void refuse (void* userData)
    {
        auto& reading = readingOf (userData);
        reading.refused = true;
        XML_StopParser (reading.parser, XML_FALSE);
    }

    void XMLCALL onDeclaration (void* userData, const XML_Char*, const XML_Char* encoding, int)
    {
        // The text is read as UTF-8 whatever it declares; a document that says otherwise means other characters.
        if (encoding != nullptr && ! juce::String::fromUTF8 (encoding).equalsIgnoreCase ("UTF-8"))
            refuse (userData);
    }

    void XMLCALL onElement (void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        auto& reading = readingOf (userData);
        const auto tag = juce::String::fromUTF8 (name);
        // A child also arrives here as a start tag, so in <a><b/></a> the second call refuses the
        // text even if the child has the wanted name.
        if (reading.sawElement || ! tag.equalsIgnoreCase (reading.tag))
        {
            refuse (userData);
            return;
        }
        reading.sawElement = true;
        reading.element = std::make_unique<juce::XmlElement> (tag);
        // Expat passes names and values alternately, ending with a null pointer, hence the step of
        // two.
        for (auto* attribute = attributes; *attribute != nullptr; attribute += 2)
            reading.element->setAttribute (juce::Identifier (juce::String::fromUTF8 (attribute[0])),
                                           juce::String::fromUTF8 (attribute[1]));
    }

    // Expat may deliver one run of text in several calls, so each piece is judged alone. Blanks
    // and line breaks between the tags pass.
    void XMLCALL onCharacters (void* userData, const XML_Char* characters, int length)
    {
        const auto isXmlSpace = [] (XML_Char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        if (! std::all_of (characters, characters + length, isXmlSpace))
            refuse (userData);
    }

    void XMLCALL onInstruction (void* userData, const XML_Char*, const XML_Char*)
    {
        refuse (userData);
    }

    void XMLCALL onComment (void* userData, const XML_Char*)
    {
        refuse (userData);
    }

    // Needed besides onCharacters, which would let a CDATA section that is empty or holds only
    // spaces through.
    void XMLCALL onCdata (void* userData)
    {
        refuse (userData);
    }

    void XMLCALL onDocumentType (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        refuse (userData);
    }

    struct ParserDeleter
    {
        void operator() (XML_Parser parser) const { XML_ParserFree (parser); }
    };
} // namespace

std::unique_ptr<juce::XmlElement> singleElementOf (std::string_view text, juce::StringRef tag)
{
    // XML_Parse takes its length as an int, so a longer text could not be passed whole.
    if (text.size() > static_cast<size_t> (INT_MAX))
        return nullptr;

    // Given the encoding, expat reads UTF-8 and refuses overlong or broken sequences instead of
    // following the document's declaration.
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter> parser (XML_ParserCreate ("UTF-8"));
    if (parser == nullptr)
        return nullptr;

    Reading reading { parser.get(), tag, false, false, nullptr };
    XML_SetUserData (parser.get(), &reading);
    XML_SetXmlDeclHandler (parser.get(), onDeclaration);
    XML_SetStartDoctypeDeclHandler (parser.get(), onDocumentType);
    XML_SetStartElementHandler (parser.get(), onElement);
    XML_SetCharacterDataHandler (parser.get(), onCharacters);
    XML_SetProcessingInstructionHandler (parser.get(), onInstruction);
    XML_SetCommentHandler (parser.get(), onComment);
    XML_SetCdataSectionHandler (parser.get(), onCdata, nullptr);

    // XML_TRUE marks this as the last piece, which makes an unclosed element or an empty text an
    // error instead of a wait for more.
    const auto status = XML_Parse (parser.get(), text.data(), static_cast<int> (text.size()), XML_TRUE);
    if (status != XML_STATUS_OK || reading.refused || ! reading.sawElement)
        return nullptr;
    return std::move (reading.element);
}

bool isSingleElementXml (std::string_view text, juce::StringRef tag)
{
    return singleElementOf (text, tag) != nullptr;
}
} // namespace kaver
