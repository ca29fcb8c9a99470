#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vintrel
{
// Where a picture drawn at a point lets what lies beneath it show, as bands of at most
// `bandHeight` rows, cut in two where the see-through part narrows within one: in each band the runs of columns that
// hold a pixel that is not fully opaque in its rows (or in the rows within a small margin above and below it), with the
// margin round them; the whole window where the picture does not cover it. A fully opaque pixel drawn at full opacity
// replaces what lies beneath it exactly, so painting the layers beneath only there changes no pixel of the window and
// skips the covered work; a round window comes out as a staircase round the circle, leaving out most of the square's
// corners.
juce::RectangleList<int> seeThroughBands (const juce::Image& picture, juce::Point<int> position,
                                          juce::Rectangle<int> window, int bandHeight);
} // namespace vintrel
