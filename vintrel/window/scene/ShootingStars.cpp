/*
 * Keeps a list of stars that fall diagonally, each place computed from its birth time rather than
 * stored. Advance changes the list and paint only reads it, so both should be given the same time
 * for one picture.
 */
#include "ShootingStars.h"

#include <algorithm>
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
    // Set even when no star was born, so a failed chance also waits for the next interval.
    lastStarCheckTime = now;
}

juce::Point<int> ShootingStars::placeOf (const Star& star, juce::int64 now)
{
    // After 1000 ms at 0.4 a star has travelled 400: with an offset of -100 it stands at x -50, y
    // 300.
    const auto travelled = static_cast<int> (static_cast<float> (now - star.startTime) * star.speed);
    return { rightEdge - travelled, travelled + star.yOffset };
}

void ShootingStars::advance (juce::int64 now, juce::Rectangle<int> starPicture)
{
    spawnIfDue (now);

    const auto hasLeft = [now, starPicture] (const Star& star)
    {
        const auto place = placeOf (star, now);
        return place.x < -starPicture.getWidth() && place.y > starPicture.getHeight();
    };
    shootingStars.erase (std::remove_if (shootingStars.begin(), shootingStars.end(), hasLeft), shootingStars.end());
}

void ShootingStars::paint (juce::Graphics& g, const kaver::ScaledPicture& star, juce::int64 now) const
{
    for (const auto& shootingStar : shootingStars)
    {
        const auto place = placeOf (shootingStar, now);
        kaver::drawPictureAt (g, star, place.x, place.y);
    }
}
} // namespace vintrel
