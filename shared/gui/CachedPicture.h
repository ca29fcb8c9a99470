#pragma once

#include "DecodedPictures.h"
#include "ScaledPicture.h"

#include <juce_graphics/juce_graphics.h>

namespace kaver
{
// One of the plug-in's embedded PNG pictures, decoded once (see DecodedPictures).
inline juce::Image cachedPicture (const unsigned char* data, int size)
{
    return decodedPicture (data, size);
}

// An embedded picture by name (the generated tables' Picture), at the window's own pixels and, for
// denser screens, at twice the width and height.
template <typename EmbeddedPicture>
ScaledPicture cachedPicture (const EmbeddedPicture& picture)
{
    return { cachedPicture (picture.data, picture.size), picture.data2x, picture.size2x };
}

// The same as a function, for the read-outs and looks that take their picture from one:
// &pictureSource<VintrelPictures::digitStrip>.
template <const auto& picture>
ScaledPicture pictureSource()
{
    return cachedPicture (picture);
}
} // namespace kaver
