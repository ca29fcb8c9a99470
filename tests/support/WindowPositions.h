#pragma once

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// The art program draws the windows' pictures to the editors' positions, and the editors' layout
// tables take them from the same file, art/kaverart/<plug-in>/window.json, one line per entry,
// "name": [numbers], compiled into a generated header. These helpers check the file against what
// was compiled and against the table's rows.
namespace testing_support
{
struct ExportedPosition
{
    std::string name;
    std::vector<int> numbers;

    ExportedPosition (std::string entryName, std::vector<int> values)
        : name (std::move (entryName)), numbers (std::move (values))
    {
    }
    ExportedPosition (std::string entryName, std::initializer_list<int> values)
        : ExportedPosition (std::move (entryName), std::vector<int> (values))
    {
    }
    ExportedPosition (std::string entryName, juce::Point<int> point)
        : ExportedPosition (std::move (entryName), { point.x, point.y })
    {
    }
    ExportedPosition (std::string entryName, juce::Rectangle<int> area)
        : ExportedPosition (std::move (entryName), { area.getX(), area.getY(), area.getWidth(), area.getHeight() })
    {
    }
};

inline std::string exportedText (const std::vector<ExportedPosition>& positions)
{
    std::string text = "{\n";
    for (size_t index = 0; index < positions.size(); ++index)
    {
        text += "  \"" + positions[index].name + "\": [";
        for (size_t n = 0; n < positions[index].numbers.size(); ++n)
            text += (n > 0 ? ", " : "") + std::to_string (positions[index].numbers[n]);
        text += index + 1 < positions.size() ? "],\n" : "]\n";
    }
    return text + "}\n";
}

// The file's text is the table's; otherwise the failure shows the text to write into the file.
inline void expectExportedCopy (const juce::File& copy, const std::vector<ExportedPosition>& positions)
{
    const auto expected = exportedText (positions);
    EXPECT_EQ (copy.loadFileAsString().toStdString(), expected)
        << copy.getFullPathName() << " is a copy of the window's table for the art program; write it anew as:\n"
        << expected;
}

// Every entry of the file is compiled in with its numbers, and nothing else is: a header generated
// from an older file, or a generator that drops or misreads an entry, fails.
template <typename Entry, size_t count>
void expectCompiledFrom (const juce::File& description, const Entry (&compiled)[count])
{
    const auto parsed = juce::JSON::parse (description);
    const auto* entries = parsed.getDynamicObject();
    ASSERT_NE (entries, nullptr) << description.getFullPathName() << " is not a JSON object";

    std::map<std::string, std::vector<int>> inFile, inHeader;
    for (const auto& entry : entries->getProperties())
    {
        auto& numbers = inFile[entry.name.toString().toStdString()];
        for (const auto& number : *entry.value.getArray())
            numbers.push_back (static_cast<int> (number));
    }
    for (const auto& entry : compiled)
        inHeader[entry.name] = std::vector<int> (entry.numbers, entry.numbers + entry.count);
    EXPECT_EQ (inHeader, inFile) << description.getFullPathName() << " differs from what was compiled: build again";
}
} // namespace testing_support
