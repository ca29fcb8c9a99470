#pragma once

#include <algorithm>
#include <cmath>

namespace testing_support
{
// The continuous controls of both plug-ins are 0 ... 1 in steps of 0.001. These are the values
// such a parameter holds, worked out in single precision as JUCE's normalisable range does, so a
// test can follow a control without asking the processor.
struct SteppedControl
{
    static constexpr float start = 0.0f, end = 1.0f, interval = 0.001f;

    static float snapped (float value)
    {
        value = start + interval * std::floor ((value - start) / interval + 0.5f);
        return (value <= start || end <= start) ? start : (value >= end ? end : value);
    }

    // What the parameter holds after setValueNotifyingHost (normalised).
    static float heldAfterHostSets (float normalised)
    {
        return snapped (start + (end - start) * std::clamp (normalised, 0.0f, 1.0f));
    }

    // convertTo0to1 (value): the normalised value a plain value is sent to the host as.
    static float normalised (float value) { return std::clamp ((snapped (value) - start) / (end - start), 0.0f, 1.0f); }
};
} // namespace testing_support
