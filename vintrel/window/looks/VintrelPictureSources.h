#pragma once

#include "VintrelPictures.h"
#include "shared/gui/CachedPicture.h"

// Pictures that the kit's read-out and looks fetch through a function of their own.
namespace vintrel
{
inline juce::Image enableSwitchStrip() { return kaver::cachedPicture (VintrelPictures::temp9, VintrelPictures::temp9Size); }
inline juce::Image digitStrip() { return kaver::cachedPicture (VintrelPictures::temp21, VintrelPictures::temp21Size); }
inline juce::Image decimalPoint() { return kaver::cachedPicture (VintrelPictures::temp8, VintrelPictures::temp8Size); }
} // namespace vintrel
