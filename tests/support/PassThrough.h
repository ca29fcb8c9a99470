#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace testing_support
{
// Runs a single- and a double-precision block through the processor, as ordinary blocks or as
// the host's bypass, and tells whether both came out exactly as they went in.
inline bool passesUntouched (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input,
                             const juce::AudioBuffer<double>& doubleInput, bool viaBypass)
{
    auto buffer = input;
    auto doubleBuffer = doubleInput;
    juce::MidiBuffer midi;
    if (viaBypass)
    {
        processor.processBlockBypassed (buffer, midi);
        processor.processBlockBypassed (doubleBuffer, midi);
    }
    else
    {
        processor.processBlock (buffer, midi);
        processor.processBlock (doubleBuffer, midi);
    }

    for (int channel = 0; channel < input.getNumChannels(); ++channel)
        for (int i = 0; i < input.getNumSamples(); ++i)
            if (buffer.getSample (channel, i) != input.getSample (channel, i)
                || doubleBuffer.getSample (channel, i) != doubleInput.getSample (channel, i))
                return false;
    return true;
}

// Blocks that hold no audio to process, as hosts do send them: no samples, no channels, and one
// channel where a stereo layout needs two.
struct BlockWithoutAudio
{
    const char* what;
    int numChannels, numSamples;
};

inline std::vector<BlockWithoutAudio> blocksWithoutAudio()
{
    return { { "no samples", 2, 0 }, { "no channels", 0, 256 }, { "one channel of two", 1, 256 } };
}
} // namespace testing_support
