#pragma once

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// The art program draws the windows' pictures to the editors' positions. It reads them from a
// copy that the editors' tables export: art/kaverart/<plug-in>/window.json, one line per entry,
// "name": [numbers]. These helpers keep that copy equal to the table.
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
} // namespace testing_support
