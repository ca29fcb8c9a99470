/*
 * Generates a test signal in memory once and times passes over it, so that generating it stays out
 * of the measurements. Each run hands its loop to fastestSeconds and returns the fastest pass
 * together with the audio's length, from which RealTimeFactor works out its factor. The copy loop
 * and a processor can be given the same StereoAudio, which makes their times comparable.
 */
#pragma once

#include "RealTimeFactor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <utility>
#include <vector>

namespace bench
{
// A stereo test signal, generated sample by sample from the time in seconds.
struct StereoAudio
{
    using Generator = std::function<std::pair<double, double> (double seconds)>;

    StereoAudio (double sampleRateHz, double lengthSeconds, const Generator& generate)
        : sampleRate (sampleRateHz), seconds (lengthSeconds)
    {
        // The cast drops a fraction of a sample: 0.5 s at 11025 Hz is 5512.5 and gives 5512. The
        // seconds field keeps the length as asked for.
        const auto length = static_cast<size_t> (lengthSeconds * sampleRateHz);
        left.resize (length);
        right.resize (length);
        for (size_t i = 0; i < length; ++i)
            std::tie (left[i], right[i]) = generate (static_cast<double> (i) / sampleRateHz);
    }

    size_t size() const { return left.size(); }

    double sampleRate, seconds;
    std::vector<double> left, right;
};

// The baseline: copying the samples, one pair at a time.
inline RealTimeFactor copyLoop (const StereoAudio& audio)
{
    std::vector<double> outLeft (audio.size()), outRight (audio.size());
    const auto seconds = fastestSeconds ([&]
    {
        for (size_t i = 0; i < audio.size(); ++i)
        {
            outLeft[i] = audio.left[i];
            outRight[i] = audio.right[i];
            // The memory barrier in every pass makes the compiler store sample by sample instead
            // of merging the loop into one block copy.
            keep (outLeft[i]);
        }
    });
    return { "copy loop", audio.seconds, seconds };
}

// A processor as a host drives it: prepared, then fed the audio in blocks of the given size.
template <typename Sample>
RealTimeFactor processorRun (const char* what, juce::AudioProcessor& processor, const StereoAudio& audio, int blockSize)
{
    // Sets what the processor's getSampleRate and getBlockSize return, so it comes before
    // prepareToPlay, which may ask for them.
    processor.setRateAndBufferSizeDetails (audio.sampleRate, blockSize);
    processor.prepareToPlay (audio.sampleRate, blockSize);

    juce::AudioBuffer<Sample> block (2, blockSize);
    juce::MidiBuffer midi;
    const auto length = static_cast<int> (audio.size());
    const auto seconds = fastestSeconds ([&]
    {
        // Only full blocks are fed: 441000 samples in blocks of 512 make 861 blocks, and the last
        // 168 samples stay out.
        for (int start = 0; start + blockSize <= length; start += blockSize)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                // processBlock works in place and leaves its output here, so the block is refilled
                // each time; this copying is part of the measured time.
                block.setSample (0, i, static_cast<Sample> (audio.left[static_cast<size_t> (start + i)]));
                block.setSample (1, i, static_cast<Sample> (audio.right[static_cast<size_t> (start + i)]));
            }
            processor.processBlock (block, midi);
        }
    }, 3);
    return { what, audio.seconds, seconds };
}
} // namespace bench
