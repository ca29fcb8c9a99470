#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzing
{
// Any bytes as a processor's saved settings, straight into setStateInformation. Whatever they
// leave behind must be settings a host can hold: every parameter within 0 ... 1 (so not NaN),
// and the state saved from them loads into another instance as the same values.
template <typename Processor>
void loadAnyState (const std::uint8_t* data, std::size_t size)
{
    static Processor loaded, reloaded;
    loaded.setStateInformation (data, static_cast<int> (size));

    juce::MemoryBlock saved;
    loaded.getStateInformation (saved);
    reloaded.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    const auto& parameters = loaded.getParameters();
    for (int index = 0; index < parameters.size(); ++index)
    {
        const auto value = parameters[index]->getValue();
        const auto reloadedValue = reloaded.getParameters()[index]->getValue();
        if (! (value >= 0.0f && value <= 1.0f) || std::abs (reloadedValue - value) > 1.0e-6f)
        {
            std::fprintf (stderr, "parameter %d holds %.9g, and %.9g once saved and loaded again\n", index,
                          static_cast<double> (value), static_cast<double> (reloadedValue));
            std::abort();
        }
    }
}
} // namespace fuzzing
