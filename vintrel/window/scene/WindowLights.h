#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace vintrel
{
// Which of the four patterns of lit skyline windows show. Every five seconds each pattern is lit
// or dark again by an even chance, drawn from the C library's generator seeded with the time.
class WindowLights
{
public:
    static constexpr int patternCount = 4;

    void shuffleIfDue (juce::int64 now);
    bool isLit (int pattern) const noexcept { return windowLights[static_cast<size_t> (pattern)]; }

private:
    std::array<bool, patternCount> windowLights {};
    juce::int64 lastLightShuffleTime = 0;
};
} // namespace vintrel
