#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vintrel
{
// The smallest rectangle of a window outside which a picture drawn at a point hides everything
// beneath it: the bounds of its pixels that are not fully opaque with a small margin, or the whole
// window where the picture does not cover it. A fully opaque pixel drawn at full opacity replaces what lies
// beneath it exactly, so painting the layers beneath only inside this rectangle changes no pixel
// of the window and skips the covered work; one rectangle keeps the renderer's clip simple.
juce::Rectangle<int> seeThroughBounds (const juce::Image& picture, juce::Point<int> position,
                                       juce::Rectangle<int> window);
} // namespace vintrel
