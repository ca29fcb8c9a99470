// Any bytes as a WAV file for the host tool's reader: it reads the audio or gives a reason.
#include "host/HostError.h"
#include "host/WavFiles.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    try
    {
        host::WavFiles::read (std::make_unique<juce::MemoryInputStream> (data, size, false), "the input");
    }
    catch (const host::HostError&)
    {
    }
    return 0;
}
