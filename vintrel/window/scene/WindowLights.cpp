/*
 * Rerolls all the lit flags together once the caller's clock has moved far enough past the last
 * reroll.
 */
#include "WindowLights.h"

#include <cstdlib>

namespace vintrel
{
namespace
{
constexpr juce::int64 shuffleIntervalMs = 5000;
}

void WindowLights::shuffleIfDue (juce::int64 now)
{
    // A gap of exactly 5000 still waits; 5001 shuffles.
    if (now - lastLightShuffleTime <= shuffleIntervalMs)
        return;

    std::srand (static_cast<unsigned int> (now));
    for (auto& lit : windowLights)
        lit = std::rand() % 10 >= 5;
    lastLightShuffleTime = now;
}
} // namespace vintrel
