#include "halcory/engine/dsp/LargestMagnitude.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
double oneByOne (const std::vector<double>& samples, int numSamples, double atLeast)
{
    auto largest = atLeast;
    for (int i = 0; i < numSamples; ++i)
        largest = std::max (largest, std::abs (samples[static_cast<size_t> (i)]));
    return largest;
}
} // namespace

// The block peak, four samples at a time, against one at a time: every length around the step of
// four, the largest sample at every place (the last ones fall outside the steps), negative, an
// infinity, and the floor given by the other channel.
TEST (HalcoryLargestMagnitude, IsTheLargestSampleWhereverItLies)
{
    struct Case
    {
        double largest;
        double atLeast;
    };
    const Case cases[] = {
        { 0.5, 0.0 },
        { -0.75, 0.0 },
        { 0.5, 0.6 },
        { -std::numeric_limits<double>::infinity(), 0.0 },
        { std::numeric_limits<double>::denorm_min(), 0.0 },
    };
    for (const auto& c : cases)
        for (int numSamples = 0; numSamples <= 13; ++numSamples)
            for (int at = 0; at < std::max (numSamples, 1); ++at)
            {
                std::vector<double> samples (static_cast<size_t> (numSamples) + 1, 0.0);
                for (size_t i = 0; i < samples.size(); ++i)
                    samples[i] = (i % 2 == 0 ? -0.0 : 1e-300) * static_cast<double> (i);
                if (numSamples > 0)
                    samples[static_cast<size_t> (at)] = c.largest;
                samples.back() = 9.0; // past the end: must not count
                const auto expected = oneByOne (samples, numSamples, c.atLeast);
                const auto actual = halcory::largestMagnitude (samples.data(), numSamples, c.atLeast);
                EXPECT_EQ (std::memcmp (&expected, &actual, sizeof (double)), 0)
                    << c.largest << " at " << at << " of " << numSamples << ", at least " << c.atLeast << ": "
                    << expected << " vs " << actual;
            }
}
