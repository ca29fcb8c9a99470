/*
 * Measures how loud a recording is. measure makes one pass for the peak and the sum of squares,
 * then calls integratedLoudness, which filters each channel through two biquads and keeps running
 * sums of the squares. Overlapping blocks take their power from those sums, and two gating passes
 * decide which blocks count towards the result. Too little audio, or none above the gates, gives
 * minus infinity there, while peak and RMS stop at a finite floor.
 */
#include "AudioStatistics.h"

#include <cmath>
#include <numeric>
#include <vector>

namespace host
{
namespace
{
    constexpr double silenceDb = -200.0;
    constexpr double absoluteGateLufs = -70.0;
    constexpr double relativeGateLu = -10.0;
    constexpr double gatingBlockSeconds = 0.4;
    constexpr double gatingStepSeconds = 0.1;

    // Zero has no logarithm, so it maps to the floor; 0.5 gives about -6.02 dB.
    double toDb (double linear) { return linear > 0 ? 20.0 * std::log10 (linear) : silenceDb; }

    // Second-order filter in transposed direct form II, with coefficients already divided by a0.
    // z1 and z2 carry over from sample to sample, so one instance serves one channel, in order.
    struct Biquad
    {
        double b0, b1, b2, a1, a2;
        double z1 = 0, z2 = 0;

        double process (double x)
        {
            const auto y = b0 * x + z1;
            z1 = b1 * x - a1 * y + z2;
            z2 = b2 * x - a2 * y;
            return y;
        }
    };

    // The two K-weighting stages (a high shelf for the head, a high-pass for low frequencies),
    // designed for any sample rate from their analogue prototypes.
    Biquad headShelf (double sampleRate)
    {
        const auto k = std::tan (juce::MathConstants<double>::pi * 1681.974450955533 / sampleRate);
        const auto q = 0.7071752369554196;
        const auto vh = std::pow (10.0, 3.999843853973347 / 20.0);
        const auto vb = std::pow (vh, 0.4996667741545416);
        const auto a0 = 1 + k / q + k * k;
        // Filled in the order b0, b1, b2, a1, a2, which leaves z1 and z2 at zero. The gain is 1 at
        // DC and vh, about 1.585 or +4 dB, at the top of the band.
        return { (vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0 };
    }

    Biquad lowCut (double sampleRate)
    {
        const auto k = std::tan (juce::MathConstants<double>::pi * 38.13547087602444 / sampleRate);
        const auto q = 0.5003270373238773;
        const auto a0 = 1 + k / q + k * k;
        // The numerator sums to zero, so a constant offset is removed entirely.
        return { 1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0 };
    }

    // Needs a positive argument, which the callers check first; 0.01 gives -20.691.
    double blockLoudness (double meanSquareSum) { return -0.691 + 10.0 * std::log10 (meanSquareSum); }
} // namespace

double AudioStatistics::integratedLoudness (const juce::AudioBuffer<double>& audio, double sampleRate)
{
    const auto numSamples = audio.getNumSamples();
    // At 48 kHz a block is 19200 samples and a step 4800, so neighbouring blocks share three
    // quarters of their samples.
    const auto blockLength = static_cast<int> (gatingBlockSeconds * sampleRate);
    const auto step = static_cast<int> (gatingStepSeconds * sampleRate);
    if (blockLength < 1 || numSamples < blockLength)
        return -std::numeric_limits<double>::infinity();

    // Running sums of the K-weighted squares, summed over channels.
    std::vector<double> cumulative (static_cast<size_t> (numSamples) + 1, 0.0);
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        auto shelf = headShelf (sampleRate);
        auto cut = lowCut (sampleRate);
        double sum = 0;
        for (int i = 0; i < numSamples; ++i)
        {
            const auto weighted = cut.process (shelf.process (audio.getSample (channel, i)));
            sum += weighted * weighted;
            // Entry i + 1 covers samples 0 to i, and entry 0 stays zero. Adding rather than
            // assigning puts each channel's sum on top of those before it.
            cumulative[static_cast<size_t> (i) + 1] += sum;
        }
    }

    std::vector<double> blockPowers;
    // The difference of two entries is a block's energy without summing it again. A tail too short
    // for a full block is left out.
    for (int start = 0; start + blockLength <= numSamples; start += step)
        blockPowers.push_back ((cumulative[static_cast<size_t> (start + blockLength)] - cumulative[static_cast<size_t> (start)]) / blockLength);

    // Averages powers, not decibels, over the blocks above the gate; 0 means that none passed.
    const auto gatedMean = [&blockPowers] (double gateLufs)
    {
        double sum = 0;
        int count = 0;
        for (auto power : blockPowers)
            if (power > 0 && blockLoudness (power) > gateLufs)
            {
                sum += power;
                ++count;
            }
        return count > 0 ? sum / count : 0.0;
    };

    const auto absoluteMean = gatedMean (absoluteGateLufs);
    if (absoluteMean <= 0)
        return -std::numeric_limits<double>::infinity();

    // The second gate depends on the first result: a mean of -20 LUFS puts it at -30.
    const auto relativeMean = gatedMean (blockLoudness (absoluteMean) + relativeGateLu);
    return relativeMean > 0 ? blockLoudness (relativeMean) : -std::numeric_limits<double>::infinity();
}

AudioStatistics AudioStatistics::measure (const juce::AudioBuffer<double>& audio, double sampleRate)
{
    double peak = 0, squares = 0;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
        {
            const auto sample = audio.getSample (channel, i);
            peak = std::max (peak, std::abs (sample));
            squares += sample * sample;
        }

    // Multiplied as double, since channels times samples could overflow an int.
    const auto count = static_cast<double> (audio.getNumChannels()) * audio.getNumSamples();
    return { toDb (peak), toDb (count > 0 ? std::sqrt (squares / count) : 0.0), integratedLoudness (audio, sampleRate) };
}
} // namespace host
