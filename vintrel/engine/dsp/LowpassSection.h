#pragma once

#include "DoublePair.h"

namespace vintrel
{
// Two one-pole lowpasses in series (a state-variable lowpass whose resonance is fixed at 0), both
// channels side by side.
struct LowpassSection
{
    DoublePair buf0 {}, buf1 {};
    double fb = 0; // feedback for a resonance of 0: always 0

    DoublePair process (DoublePair input, DoublePair coefficient, DoublePair antiDenormal) noexcept
    {
        buf0 = buf0 + coefficient * ((input - buf0) + fb * (buf0 - buf1)) + antiDenormal;
        buf1 = buf1 + coefficient * (buf0 - buf1);
        return buf1;
    }

    // The same while fb is 0 and buf0 - buf1 stays finite: the feedback term then adds a zero,
    // whose sign the anti-denormal offset (not 0) washes out, so leaving it out keeps every bit.
    DoublePair processWithoutFeedback (DoublePair input, DoublePair coefficient, DoublePair antiDenormal) noexcept
    {
        buf0 = buf0 + coefficient * (input - buf0) + antiDenormal;
        buf1 = buf1 + coefficient * (buf0 - buf1);
        return buf1;
    }

    void clearMemories() noexcept { buf0 = buf1 = DoublePair {}; }
};
} // namespace vintrel
