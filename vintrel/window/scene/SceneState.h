#pragma once

#include "WindowLights.h"
#include "vintrel/window/Pictures.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

namespace vintrel
{
// What the scene shows at one moment: everything its layers read.
struct SceneState
{
    // What stands still between changes of the controls, the read-outs' units or the lit windows.
    struct Still
    {
        double main = 0.0, warmth = 0.0, output = 0.0;                     // the controls' values, 0 ... 1
        double mainReadout = 0.0, warmthReadout = 0.0, outputReadout = 0.0; // the numbers the read-outs show
        bool decibels = false, monitoring = false, enabled = false;
        std::array<bool, WindowLights::patternCount> litWindows {};

        bool operator== (const Still& other) const
        {
            return main == other.main && warmth == other.warmth && output == other.output
                && mainReadout == other.mainReadout && warmthReadout == other.warmthReadout
                && outputReadout == other.outputReadout && decibels == other.decibels
                && monitoring == other.monitoring && enabled == other.enabled && litWindows == other.litWindows;
        }
    };

    // A part of a picture that a control draws over the scene, placed in window units. Where the
    // scene moves, its composed areas take it in over every layer, and the control leaves those
    // areas out: drawn by the renderer over the moving sky at every tick, the level control's
    // bar and ball cost more than the whole scene beneath them.
    struct OverScene
    {
        const Pictures::Picture* picture = nullptr;
        juce::Rectangle<int> source; // in the picture's units
        juce::Point<int> at;
    };

    Still still;
    juce::int64 now = 0;       // wall-clock milliseconds: where the shooting stars are
    juce::int64 elapsedMs = 0; // since the window opened: the drifting and pulsing layers' phase
    std::vector<OverScene> overScene; // bottom to top
};
} // namespace vintrel
