// Reading a saved settings blob: a blob cut short anywhere is no settings at all, however much of
// the element JUCE's parser could still make out of it. A length field beyond the data still
// reads the whole text that is there.
#include "shared/SettingsXml.h"
#include "support/StateBlobs.h"

#include <gtest/gtest.h>

namespace
{
const juce::String savedText = R"(<?xml version="1.0" encoding="UTF-8"?> <MYPLUGINSETTINGS dbEnable="1" dbMain="0.5"/>)";

std::unique_ptr<juce::XmlElement> read (const juce::MemoryBlock& blob, size_t length)
{
    return kaver::readSettings (blob.getData(), static_cast<int> (length));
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
