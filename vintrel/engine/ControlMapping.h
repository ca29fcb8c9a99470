#pragma once

#include "shared/controls/Control.h"
#include "shared/dsp/maths/PortableMaths.h"

namespace vintrel
{
// What the 0 ... 1 controls mean, in one place: the engine makes its drive and trim gains from
// these ranges, and the control table gives them to the window's read-outs.
struct ControlMapping
{
    // Level: the drive, 0 ... +18 dB; its read-out shows percent, or decibels once the user picks them.
    static constexpr kaver::UnitScale mainInPercent { 100.0, 0.0 };
    static constexpr kaver::UnitScale mainInDecibels { 18.0, 0.0 };
    // Warmth: shown in percent of its travel.
    static constexpr kaver::UnitScale warmthInPercent { 100.0, 0.0 };
    // Output: the trim, -20 ... 0 dB.
    static constexpr kaver::UnitScale outputInDecibels { 20.0, -20.0 };

    static double driveGain (double main) noexcept { return gainFor (mainInDecibels.inUnits (main)); }
    static double trimGain (double output) noexcept { return gainFor (outputInDecibels.inUnits (output)); }

private:
    static constexpr double ln10 = 2.302585092994046;

    // Rounded to the nearest, the same bits everywhere: these gains scale every sample.
    static double gainFor (double decibels) noexcept
    {
        return kaver::PortableMaths::nearestExp (decibels / 20 * ln10);
    }
};
} // namespace vintrel
