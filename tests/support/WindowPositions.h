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
// was compiled and against the rows of the table that take its entries.
namespace testing_support
{
struct RowPosition
{
    std::string name;
    std::vector<int> numbers;

    RowPosition (std::string entryName, std::vector<int> values)
        : name (std::move (entryName)), numbers (std::move (values))
    {
    }
    RowPosition (std::string entryName, std::initializer_list<int> values)
        : RowPosition (std::move (entryName), std::vector<int> (values))
    {
    }
    RowPosition (std::string entryName, juce::Point<int> point)
        : RowPosition (std::move (entryName), { point.x, point.y })
    {
    }
    RowPosition (std::string entryName, juce::Rectangle<int> area)
        : RowPosition (std::move (entryName), { area.getX(), area.getY(), area.getWidth(), area.getHeight() })
    {
    }
};

using DescribedEntries = std::map<std::string, std::vector<int>>;

// The entries of a window's description by name.
inline DescribedEntries entriesOf (const juce::File& description)
{
    DescribedEntries entries;
    const auto parsed = juce::JSON::parse (description);
    const auto* object = parsed.getDynamicObject();
    if (object == nullptr)
    {
        ADD_FAILURE() << description.getFullPathName() << " is not a JSON object";
        return entries;
    }
    for (const auto& entry : object->getProperties())
    {
        auto& numbers = entries[entry.name.toString().toStdString()];
        if (const auto* array = entry.value.getArray())
            for (const auto& number : *array)
                numbers.push_back (static_cast<int> (number));
    }
    return entries;
}

// Each row of a layout table stands where the description's entry of that name says.
inline void expectRowsStandAsDescribed (const juce::File& description, const std::vector<RowPosition>& rows)
{
    const auto entries = entriesOf (description);
    for (const auto& row : rows)
    {
        const auto entry = entries.find (row.name);
        if (entry == entries.end())
            ADD_FAILURE() << row.name << " is not an entry of " << description.getFullPathName();
        else
            EXPECT_EQ (entry->second, row.numbers) << row.name;
    }
}

// Every entry of the description is compiled in with its numbers, and nothing else is: a header
// generated from an older file, or a generator that drops or misreads an entry, fails.
template <typename Entry, size_t count>
void expectCompiledFrom (const juce::File& description, const Entry (&compiled)[count])
{
    DescribedEntries inHeader;
    for (const auto& entry : compiled)
        inHeader[entry.name] = std::vector<int> (entry.numbers, entry.numbers + entry.count);
    EXPECT_EQ (inHeader, entriesOf (description))
        << description.getFullPathName() << " differs from what was compiled: build again";
}
} // namespace testing_support
