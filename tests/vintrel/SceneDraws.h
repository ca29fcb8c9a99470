#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdlib>

// The scene's random draws, worked out the way the window makes them: the C library's generator
// seeded with the wall-clock time of the paint that draws.
namespace vintrel::testing
{
// The first time from start on at which the generator, seeded with that time, lets a shooting
// star be born (3 chances in 10).
inline juce::int64 firstBirthTimeFrom (juce::int64 start)
{
    for (auto now = start;; ++now)
    {
        std::srand (static_cast<unsigned int> (now));
        if (std::rand() % 10 <= 2)
            return now;
    }
}

// Where on the right edge a star born at that time enters: -299 ... 0.
inline int entryOffsetAt (juce::int64 birth)
{
    std::srand (static_cast<unsigned int> (birth));
    std::rand();
    return -(std::rand() % 300);
}

// Which of the four patterns of lit skyline windows a shuffle at that time lights.
inline std::array<bool, 4> windowLightsAt (juce::int64 now)
{
    std::srand (static_cast<unsigned int> (now));
    std::array<bool, 4> lit {};
    for (auto& pattern : lit)
        pattern = std::rand() % 10 >= 5;
    return lit;
}
} // namespace vintrel::testing
