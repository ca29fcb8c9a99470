#pragma once

#include "shared/gui/CachedPicture.h"

#include <HalcoryPictures.h>

// Halcory's embedded pictures by what they show, each named after its file in
// halcory/pictures/pictures.txt (auto_detect_key_pressed.png: Pictures::autoDetectKeyPressed).
namespace halcory
{
namespace Pictures = ::HalcoryPictures;
inline constexpr auto picture = &kaver::cachedPicture<Pictures::Picture>;
} // namespace halcory
