#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace kaver
{
// Runs a processor's double-precision path for a single-precision block: the samples are copied
// into a double buffer, processed there and copied back. The buffer is kept between calls, sized
// by prepare() and only grown when a host sends a larger block than it announced, so the audio
// thread does not allocate. A block flagged as cleared stays flagged through the round trip.
class DoublePrecisionBridge
{
public:
    void prepare (int numChannels, int maximumBlockSize)
    {
        doubles.setSize (numChannels, juce::jmax (1, maximumBlockSize), false, false, true);
    }

    template <typename ProcessDouble>
    void process (juce::AudioBuffer<float>& buffer, ProcessDouble&& processDouble)
    {
        const auto numChannels = buffer.getNumChannels();
        const auto numSamples = buffer.getNumSamples();
        doubles.setSize (numChannels, numSamples, false, false, true);

        if (buffer.hasBeenCleared())
            doubles.clear();
        else
            for (int channel = 0; channel < numChannels; ++channel)
                convert (doubles.getWritePointer (channel), buffer.getReadPointer (channel), numSamples);

        processDouble (doubles);

        if (doubles.hasBeenCleared())
            buffer.clear();
        else
            for (int channel = 0; channel < numChannels; ++channel)
                convert (buffer.getWritePointer (channel), doubles.getReadPointer (channel), numSamples);
    }

private:
    template <typename Target, typename Source>
    static void convert (Target* target, const Source* source, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            target[i] = static_cast<Target> (source[i]);
    }

    juce::AudioBuffer<double> doubles;
};
} // namespace kaver
