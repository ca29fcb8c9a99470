#pragma once

#include "shared/gui/ScaledPicture.h"

#include <juce_graphics/juce_graphics.h>

namespace halcory
{
// One frame of a vertical strip at the component's origin, unscaled. The frame size is the
// component's, so a knob laid out at another size shows slices straddling two frames.
inline void drawFilmstripFrame (juce::Graphics& g, const kaver::ScaledPicture& strip, int frame, int width, int height)
{
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    kaver::drawPicturePart (g, strip, { 0, 0, width, height }, { 0, frame * height, width, height });
}
} // namespace halcory
