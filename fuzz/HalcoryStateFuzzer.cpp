// Any bytes as Halcory's saved settings, handed to the processor itself.
#include "ProcessorStateTarget.h"

#include "halcory/PluginProcessor.h"

using halcory::HalcoryAudioProcessor;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    fuzzing::loadAnyState<HalcoryAudioProcessor> (data, size);
    return 0;
}
