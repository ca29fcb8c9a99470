#pragma once

#include "LoudnessMeter.h"

#include <string>
#include <vector>

namespace host
{
// Loudness reports as a Markdown table with its columns lined up, one row per recording, led by
// label columns (the file, and for a render whether it went in or came out).
class LoudnessTable
{
public:
    explicit LoudnessTable (std::vector<std::string> labelHeadings);

    void add (std::vector<std::string> labels, const LoudnessReport& report);
    // A row that gives the reason in place of the figures.
    void addFailure (std::vector<std::string> labels, const std::string& reason);

    std::string toString() const;

    // "-23.0 LUFS", "-0.25 dBTP", "-inf LUFS" for silence.
    static std::string figure (double value, int decimals, const char* unit);

private:
    struct Row
    {
        std::vector<std::string> cells;
        bool lined = true; // false: a failure, whose reason spans the figures
    };

    std::vector<Row> rows;
};
} // namespace host
