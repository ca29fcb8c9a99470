// Any bytes as Vintrel's saved settings, handed to the processor itself.
#include "ProcessorStateTarget.h"

#include "vintrel/PluginProcessor.h"

using vintrel::VintrelAudioProcessor;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    fuzzing::loadAnyState<VintrelAudioProcessor> (data, size);
    return 0;
}
