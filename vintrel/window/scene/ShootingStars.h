#pragma once

#include "shared/gui/ScaledPicture.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace vintrel
{
// Shooting stars crossing the sky from the right edge down to the left. Every three seconds a
// star may be born (3 chances in 10), drawn from the C library's generator seeded with the time.
class ShootingStars
{
public:
    struct Star
    {
        juce::int64 startTime; // wall-clock milliseconds at birth
        int yOffset;           // -299 ... 0: where on the right edge it enters
        float speed;           // pixels per millisecond along each axis
    };

    // The sky at time now: a birth check if one is due, and the stars that have left the window
    // (drawn as a picture of that size) forgotten.
    void advance (juce::int64 now, juce::Rectangle<int> starPicture);

    // Draws every star at its place at time now.
    void paint (juce::Graphics& g, const kaver::ScaledPicture& star, juce::int64 now) const;

    const std::vector<Star>& getStars() const noexcept { return shootingStars; }

private:
    void spawnIfDue (juce::int64 now);
    static juce::Point<int> placeOf (const Star& star, juce::int64 now);

    juce::int64 lastStarCheckTime = 0;
    std::vector<Star> shootingStars;
};
} // namespace vintrel
