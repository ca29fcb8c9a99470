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

    // The feedback term fb * (buf0 - buf1) is a zero while both memories are finite, and a zero
    // added to the drive changes nothing. Without withFeedback the term is left out of the sum,
    // which shortens the recursion, and ORed into feedbackTerms instead: as long as no exponent
    // bit shows up there, every term was a zero and the memories are those of the full sum.
    template <bool withFeedback>
    DoublePair process (DoublePair input, DoublePair coefficient, DoublePair antiDenormal,
                        DoublePairBits& feedbackTerms) noexcept
    {
        const auto feedback = fb * (buf0 - buf1);
        if constexpr (withFeedback)
        {
            buf0 = buf0 + coefficient * ((input - buf0) + feedback) + antiDenormal;
        }
        else
        {
            buf0 = buf0 + coefficient * (input - buf0) + antiDenormal;
            feedbackTerms |= (DoublePairBits) feedback;
        }
        buf1 = buf1 + coefficient * (buf0 - buf1);
        return buf1;
    }

    static bool onlyZeros (DoublePairBits feedbackTerms) noexcept
    {
        const auto exponents = feedbackTerms & 0x7ff0000000000000;
        return (exponents[0] | exponents[1]) == 0;
    }

    void clearMemories() noexcept { buf0 = buf1 = DoublePair {}; }
};
} // namespace vintrel
