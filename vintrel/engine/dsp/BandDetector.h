#pragma once

#include <vector>

namespace vintrel
{
// The stereo-linked level detector of one band: its envelope and the window of squared peaks
// over the last 300 ms from which the band's RMS level is kept as a running sum.
struct BandDetector
{
    double envelope = 0;          // linear, including the 0.00001 added at every step
    std::vector<double> window;   // squared linked peaks, written at the engine's windowIndex
    double windowSum = 0;
};
} // namespace vintrel
