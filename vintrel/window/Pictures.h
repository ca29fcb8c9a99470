#pragma once

#include "shared/gui/CachedPicture.h"

#include <VintrelPictures.h>

// Vintrel's embedded pictures by what they show, each named after its file in
// vintrel/pictures/pictures.txt (rolling_ball_strip.png: Pictures::rollingBallStrip).
namespace vintrel
{
namespace Pictures = ::VintrelPictures;
inline constexpr auto picture = &kaver::cachedPicture<Pictures::Picture>;
} // namespace vintrel
