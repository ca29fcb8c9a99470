// Reading a saved settings blob: only one well-formed settings element with attributes is read,
// with the names and values expat reads, never by JUCE's parser. A blob cut short anywhere is no
// settings at all, however much of the element JUCE's parser could still make out of it. A length
// field beyond the data still reads the whole text that is there.
#include "shared/SettingsXml.h"
#include "support/StateBlobs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
const juce::String savedText = R"(<?xml version="1.0" encoding="UTF-8"?> <MYPLUGINSETTINGS dbEnable="1" dbMain="0.5"/>)";

std::unique_ptr<juce::XmlElement> read (const juce::MemoryBlock& blob, size_t length)
{
    return kaver::readSettings (blob.getData(), static_cast<int> (length));
}

// A blob as a host may hand it back: the text's zero, then padding that the length field covers.
juce::MemoryBlock paddedAfterTheZero()
{
    auto blob = testing_support::binaryXml (savedText, static_cast<int> (savedText.getNumBytesAsUTF8()) + 10);
    blob.append ("\0\0<x>junk", 9);
    return blob;
}

// Every attribute of an element, "name=value" in order.
juce::String attributesOf (const juce::XmlElement& element)
{
    juce::StringArray attributes;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        attributes.add (element.getAttributeName (i) + "=" + element.getAttributeValue (i));
    return attributes.joinIntoString ("|");
}
} // namespace

TEST (SettingsXml, ReadsTheWholeTextWhateverTheLengthFieldClaims)
{
    struct Case { const char* what; juce::MemoryBlock blob; size_t cutOff; };
    const Case cases[] = {
        { "as saved", testing_support::binaryXml (savedText), 0 },
        { "without the closing zero", testing_support::binaryXml (savedText), 1 },
        { "a length field beyond the data", testing_support::binaryXml (savedText, 100000), 1 },
        { "trailing white space", testing_support::binaryXml (savedText + " \n"), 0 },
        { "a length field that takes in the closing zero",
          testing_support::binaryXml (savedText, static_cast<int> (savedText.getNumBytesAsUTF8()) + 1), 0 },
        { "a length field beyond the data, with the closing zero", testing_support::binaryXml (savedText, 100000), 0 },
        { "zeros and more after the text, within the length field", paddedAfterTheZero(), 0 },
    };
    for (const auto& c : cases)
    {
        const auto settings = read (c.blob, c.blob.getSize() - c.cutOff);
        ASSERT_NE (settings, nullptr) << c.what;
        EXPECT_EQ (settings->getStringAttribute ("dbMain"), "0.5") << c.what;
    }
}

TEST (SettingsXml, ABlobCutShortAnywhereReadsAsNothing)
{
    const auto blob = testing_support::binaryXml (savedText);
    // Cut right after an opening quote, the parser would still give the element, with that
    // attribute empty, which reads as the number 0.
    const auto afterQuote = static_cast<size_t> (8 + savedText.indexOf ("dbMain=\"") + 8);
    EXPECT_EQ (read (blob, afterQuote), nullptr);

    for (size_t length = 0; length + 1 < blob.getSize(); ++length)
        EXPECT_EQ (read (blob, length), nullptr) << "cut to " << length << " bytes";
}

TEST (SettingsXml, AZeroByteEndsTheTextAsItDoesForTheParser)
{
    auto blob = testing_support::binaryXml (savedText);
    static_cast<char*> (blob.getData())[8 + savedText.indexOf ("dbMain=\"") + 8] = 0;
    EXPECT_EQ (read (blob, blob.getSize()), nullptr);
}

TEST (SettingsXml, ReadsEveryWellFormedSpellingOfTheElement)
{
    const char* texts[] = {
        "<mypluginsettings dbMain=\"0.5\"/>",
        "<?xml version=\"1.0\"?><MYPLUGINSETTINGS dbMain='0.5'/>",
        "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n"
        "<MYPLUGINSETTINGS\n  dbMain = \"0.5\"\n></MYPLUGINSETTINGS >\n",
        "<MYPLUGINSETTINGS dbMain=\"0.5\">\n\t </MYPLUGINSETTINGS>",
        "<MYPLUGINSETTINGS note=\"&lt;&amp;&gt;&quot;&apos;\" dbMain=\"&#48;&#x2e;5\"/>",
        "<MYPLUGINSETTINGS label=\"Stimme \xe2\x80\x93 \xe3\x83\x9c\xe3\x82\xa4\xe3\x82\xb9\" dbMain=\"0.5\"/>",
    };
    for (const auto* text : texts)
    {
        const auto blob = testing_support::binaryXml (juce::String::fromUTF8 (text));
        const auto settings = read (blob, blob.getSize());
        ASSERT_NE (settings, nullptr) << text;
        EXPECT_EQ (settings->getStringAttribute ("dbMain"), "0.5") << text;
    }
}

// Texts JUCE's parser alone would read as settings, although they are not one well-formed element
// holding attributes only: the document around the element, or what the element holds, could
// just as well hold what makes that parser loop, recurse or read past the text.
TEST (SettingsXml, ReadsNothingElseJucesParserWouldRead)
{
    struct Case { const char* what; const char* text; };
    const Case cases[] = {
        { "a child element", "<MYPLUGINSETTINGS dbMain=\"0.5\"><a/></MYPLUGINSETTINGS>" },
        { "text in the element", "<MYPLUGINSETTINGS dbMain=\"0.5\">loud</MYPLUGINSETTINGS>" },
        { "a CDATA section", "<MYPLUGINSETTINGS dbMain=\"0.5\"><![CDATA[ ]]></MYPLUGINSETTINGS>" },
        { "a comment", "<!-- saved --><MYPLUGINSETTINGS dbMain=\"0.5\"/>" },
        { "a processing instruction", "<?x?><MYPLUGINSETTINGS dbMain=\"0.5\"/>" },
        { "a document type", "<!DOCTYPE MYPLUGINSETTINGS><MYPLUGINSETTINGS dbMain=\"0.5\"/>" },
        { "another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><MYPLUGINSETTINGS dbMain=\"0.5\"/>" },
        { "an attribute twice", "<MYPLUGINSETTINGS dbMain=\"0.5\" dbMain=\"0.9\"/>" },
        { "a second element after it", "<MYPLUGINSETTINGS dbMain=\"0.5\"/><MYPLUGINSETTINGS/>" },
        { "an overlong '<' (two bytes)", "<MYPLUGINSETTINGS dbMain=\"0.5\" note=\"\xc0\xbc\"/>" },
    };
    for (const auto& c : cases)
    {
        const auto text = juce::String::fromUTF8 (c.text, static_cast<int> (std::strlen (c.text)));
        const auto parsedAlone = juce::parseXML (text);
        ASSERT_TRUE (parsedAlone != nullptr && parsedAlone->getStringAttribute ("dbMain") == "0.5") << c.what;

        const auto blob = testing_support::binaryXml (text);
        EXPECT_EQ (read (blob, blob.getSize()), nullptr) << c.what;
    }
}

// What the gate passes is read with the names and values XML gives it, the ones expat read: a
// tab, new line or carriage return inside a value is a space there (JUCE's parser would keep it),
// a reference to one is that character, and a name may hold any letter (JUCE's parser would stop
// the name at the first outside ASCII and read no settings at all).
TEST (SettingsXml, ReadsTheNamesAndValuesTheCheckRead)
{
    const struct
    {
        const char* what;
        const char* text;
        const char* attributes;
    } cases[] = {
        { "a tab in a value", "<MYPLUGINSETTINGS dbMain=\"0.5\t\" dbMonitor=\"1\"/>", "dbMain=0.5 |dbMonitor=1" },
        { "new lines in a value", "<MYPLUGINSETTINGS note=\"a\nb\r\nc\rd\" dbMain=\"0.5\"/>", "note=a b c d|dbMain=0.5" },
        { "references to a tab and a new line", "<MYPLUGINSETTINGS note=\"a&#9;b&#10;c&#xD;\" dbMain=\"0.5\"/>",
          "note=a\tb\nc\r|dbMain=0.5" },
        { "a name with letters outside ASCII", "<MYPLUGINSETTINGS St\xc3\xa4rke=\"0.7\" dbMain=\"0.5\"/>", "St\xc3\xa4rke=0.7|dbMain=0.5" },
        { "a name with a middle dot and a combining accent",
          "<MYPLUGINSETTINGS a\xc2\xb7" "b=\"1\" e\xcc\x81=\"2\" dbMain=\"0.5\"/>", "a\xc2\xb7" "b=1|e\xcc\x81=2|dbMain=0.5" },
        { "a name in Japanese", "<MYPLUGINSETTINGS \xe9\x9f\xb3\xe9\x87\x8f=\"0.25\" dbMain=\"0.5\"/>",
          "\xe9\x9f\xb3\xe9\x87\x8f=0.25|dbMain=0.5" },
    };
    for (const auto& c : cases)
    {
        const auto blob = testing_support::binaryXml (juce::String::fromUTF8 (c.text));
        const auto settings = read (blob, blob.getSize());
        ASSERT_NE (settings, nullptr) << c.what;
        EXPECT_EQ (attributesOf (*settings), juce::String::fromUTF8 (c.attributes)) << c.what;
        EXPECT_TRUE (settings->hasTagName ("MYPLUGINSETTINGS")) << c.what;

        // Saved again as JUCE writes it, it reads back the same.
        const auto saved = testing_support::binaryXml (settings->toString());
        const auto again = read (saved, saved.getSize());
        ASSERT_NE (again, nullptr) << c.what;
        EXPECT_EQ (attributesOf (*again), attributesOf (*settings)) << c.what;
    }
}
