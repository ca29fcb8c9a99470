/*
 * Keeps a list of falling stars: each paint first gives a new star its chance, then places the
 * stars by the time since their birth, so a late paint makes them jump rather than slow down, and
 * drops those that have left.
 */
#include "ShootingStars.h"

#include <cstdlib>

namespace vintrel
{
namespace
{
constexpr juce::int64 checkIntervalMs = 3000;
constexpr int birthChancesInTen = 3;
constexpr int entryRange = 300;
constexpr float starSpeed = 0.4f;
constexpr int rightEdge = 350;
} // namespace

void ShootingStars::spawnIfDue (juce::int64 now)
{
    if (now - lastStarCheckTime <= checkIntervalMs)
        return;

    std::srand (static_cast<unsigned int> (now));
    if (std::rand() % 10 < birthChancesInTen)
        shootingStars.push_back ({ now, -(std::rand() % entryRange), starSpeed });
    // Set even when no star is born, so a failed chance waits a whole interval too.
    lastStarCheckTime = now;
}

void ShootingStars::paint (juce::Graphics& g, const kaver::ScaledPicture& star, juce::int64 now)
{
    spawnIfDue (now);

    for (auto it = shootingStars.begin(); it != shootingStars.end();)
    {
        // After 1000 ms a star has travelled 400: with an offset of -100 it is at x = -50, y =
        // 300.
        const auto travelled = static_cast<int> (static_cast<float> (now - it->startTime) * it->speed);
        const auto x = rightEdge - travelled;
        const auto y = travelled + it->yOffset;
        kaver::drawPictureAt (g, star, x, y);

        const bool hasLeft = x < -star.getWidth() && y > star.getHeight();
        it = hasLeft ? shootingStars.erase (it) : it + 1;
    }
}
} // namespace vintrel
