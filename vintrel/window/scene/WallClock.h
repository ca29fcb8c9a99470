#pragma once

#include <juce_core/juce_core.h>

#include <sys/time.h>

namespace vintrel
{
// Wall-clock time in whole milliseconds: what the scene's animations and random draws run on.
inline juce::int64 wallClockMilliseconds()
{
    timeval now {};
    gettimeofday (&now, nullptr);
    return static_cast<juce::int64> (now.tv_sec) * 1000 + static_cast<juce::int64> (now.tv_usec) / 1000;
}
} // namespace vintrel
