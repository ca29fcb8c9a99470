// Any bytes as an audio file for the host tool's reader: it reads every frame or gives a reason.
// The frames are read piece by piece and dropped, as a render streams them, so that a small file
// decoding to hours of audio costs time rather than memory.
#include "host/AudioFileReader.h"
#include "host/HostError.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    try
    {
        host::AudioFileReader reader (std::make_unique<juce::MemoryInputStream> (data, size, false), "the input");
        juce::AudioBuffer<double> piece (reader.getNumChannels(), 4096);
        while (reader.read (piece) > 0)
        {
        }
    }
    catch (const host::HostError&)
    {
    }
    return 0;
}
