/*
 * Collects heading and rows as text cells, then prints them as a Markdown table with padded
 * columns. The constructor makes row 0 the heading, the add calls append rows whose figures are
 * already formatted, and toString() measures the cells first and writes afterwards, so rows of
 * different lengths can arrive in any order.
 */
#include "LoudnessTable.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace host
{
namespace
{
    // The order must match the figures that add() appends, and toString() uses the count to tell
    // where the label columns end.
    const std::vector<std::string> figureHeadings { "integrated",     "range",       "max momentary",
                                                    "max short-term", "sample peak", "true peak" };

    std::string line (const std::vector<std::string>& cells, const std::vector<size_t>& widths)
    {
        std::string text = "|";
        for (size_t column = 0; column < cells.size(); ++column)
        {
            // A column without a width, or a cell longer than its width, is written unpadded. The
            // comparison comes before the subtraction because unsigned sizes would wrap: width 6
            // pads "-inf" by two spaces, width 3 by none.
            const auto width = column < widths.size() ? widths[column] : 0;
            text += " " + cells[column]
                    + std::string (width > cells[column].size() ? width - cells[column].size() : 0, ' ') + " |";
        }
        return text + "\n";
    }
} // namespace

LoudnessTable::LoudnessTable (std::vector<std::string> labelHeadings)
{
    labelHeadings.insert (labelHeadings.end(), figureHeadings.begin(), figureHeadings.end());
    rows.push_back ({ std::move (labelHeadings) });
}

void LoudnessTable::add (std::vector<std::string> labels, const LoudnessReport& report)
{
    for (auto cell : { figure (report.integratedLufs, 1, "LUFS"), figure (report.rangeLu, 1, "LU"),
                       figure (report.maxMomentaryLufs, 1, "LUFS"), figure (report.maxShortTermLufs, 1, "LUFS"),
                       figure (report.samplePeakDbfs, 2, "dBFS"), figure (report.truePeakDbtp, 2, "dBTP") })
        labels.push_back (std::move (cell));
    rows.push_back ({ std::move (labels) });
}

void LoudnessTable::addFailure (std::vector<std::string> labels, const std::string& reason)
{
    labels.push_back ("failed: " + reason);
    rows.push_back ({ std::move (labels), false });
}

std::string LoudnessTable::toString() const
{
    const auto& heading = rows.front().cells;
    std::vector<size_t> widths (heading.size(), 3); // a Markdown rule takes at least three dashes
    // A failure's last cell, the reason, is not counted, so a long message cannot stretch the
    // "integrated" column. Counted cells must not outnumber the heading's, since the column
    // indexes widths.
    for (const auto& row : rows)
        for (size_t column = 0; column < (row.lined ? row.cells.size() : row.cells.size() - 1); ++column)
            widths[column] = std::max (widths[column], row.cells[column].size());

    std::vector<std::string> rule;
    for (const auto width : widths)
        rule.push_back (std::string (width, '-'));

    // A failure's reason runs on unpadded past the label columns.
    const std::vector<size_t> labelWidths (widths.begin(),
                                           widths.end() - static_cast<std::ptrdiff_t> (figureHeadings.size()));
    auto text = line (heading, widths) + line (rule, widths);
    for (auto row = rows.begin() + 1; row != rows.end(); ++row)
        text += line (row->cells, row->lined ? widths : labelWidths);
    return text;
}

std::string LoudnessTable::figure (double value, int decimals, const char* unit)
{
    // Infinity is spelled out here, so silence reads "-inf LUFS", while -23.04 with one decimal
    // gives "-23.0 LUFS".
    const auto number = std::isinf (value) ? juce::String (value < 0 ? "-inf" : "inf") : juce::String (value, decimals);
    return number.toStdString() + " " + unit;
}
} // namespace host
