#pragma once

#include <cstddef>
#include <vector>

namespace kaver
{
// A zeroed buffer made off the audio thread for the sample rate a host prepares, handed over at
// the engine's first sample at that rate. Until then the buffer in use, and its history, stay as
// they are: a host may prepare a rate it never plays. The buffer handed over in exchange becomes
// the spare, so the audio thread neither allocates nor frees.
class PreparedBuffer
{
public:
    // Off the audio thread; replaces an earlier preparation.
    void prepare (double sampleRate, std::size_t length)
    {
        spare.assign (length, 0.0);
        spareSampleRate = sampleRate;
        isPrepared = true;
    }

    // At the first sample at a new rate: buffer becomes length zeros, taken from the preparation
    // when it was made for this rate, otherwise made in place.
    void install (double sampleRate, std::size_t length, std::vector<double>& buffer)
    {
        if (isPrepared && sampleRate == spareSampleRate && spare.size() == length)
        {
            buffer.swap (spare);
            isPrepared = false;
            return;
        }
        buffer.assign (length, 0.0);
    }

private:
    std::vector<double> spare;
    double spareSampleRate = 0;
    bool isPrepared = false;
};
} // namespace kaver
