#pragma once

namespace vintrel
{
// Two one-pole lowpasses in series (a state-variable lowpass whose resonance is fixed at 0).
struct LowpassSection
{
    double buf0 = 0, buf1 = 0;
    double fb = 0; // feedback for a resonance of 0: always 0

    double process (double input, double coefficient, double antiDenormal) noexcept
    {
        buf0 = buf0 + coefficient * ((input - buf0) + fb * (buf0 - buf1)) + antiDenormal;
        buf1 = buf1 + coefficient * (buf0 - buf1);
        return buf1;
    }

    void clearMemories() noexcept { buf0 = buf1 = 0; }
};
} // namespace vintrel
