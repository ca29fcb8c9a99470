#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

namespace bench
{
// Seconds of the fastest of several runs: the least disturbed by whatever else the machine does.
inline double fastestSeconds (const std::function<void()>& run, int repeats = 5)
{
    double best = 1e30;
    for (int i = 0; i < repeats; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min (best, elapsed.count());
    }
    return best;
}

// How many times faster than real time a run over audioSeconds of audio was.
struct RealTimeFactor
{
    const char* what;
    double audioSeconds;
    double processingSeconds;

    double factor() const { return audioSeconds / processingSeconds; }

    void print (const RealTimeFactor* baseline = nullptr) const
    {
        std::printf ("  %-44s %10.1f x real time", what, factor());
        if (baseline != nullptr)
            std::printf ("   %8.1f x the time of %s", processingSeconds / baseline->processingSeconds, baseline->what);
        std::printf ("\n");
    }
};

// Keeps the optimiser from dropping work whose result is otherwise unused.
template <typename T>
inline void keep (const T& value)
{
    asm volatile ("" : : "g"(&value) : "memory");
}
} // namespace bench
