#pragma once

#include "HalcoryWindowPositions.h" // generated from art/kaverart/halcory/window.json
#include "halcory/Controls.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Where everything stands in Halcory's 420 x 572 window, in pixels, and how each control moves.
// The positions come from the window description the art program draws the pictures to.
namespace halcory::layout
{
namespace at = halcory::windowPositions;

constexpr int windowWidth = at::window.x;
constexpr int windowHeight = at::window.y;
constexpr int timerIntervalMs = 50;

struct SliderControl
{
    const kaver::Control& control;
    juce::Slider::SliderStyle style;
    juce::Rectangle<int> bounds;
    int dragPixelsForFullRange; // relative drag: this many pixels upwards span the whole range
};

using Style = juce::Slider::SliderStyle;
inline const SliderControl mainSlider { controls::main, Style::LinearVertical, at::mainSlider, 400 };
inline const SliderControl ampSlider { controls::amp, Style::RotaryVerticalDrag, at::ampSlider, 200 };
inline const SliderControl sensSlider { controls::sens, Style::RotaryVerticalDrag, at::sensSlider, 200 };
inline const SliderControl ratioSlider { controls::ratio, Style::RotaryVerticalDrag, at::ratioSlider, 200 };

// The power switch and the logo take their sizes from their pictures.
using at::enableButton;
using at::logoButton;
using at::muteButton;
using at::autoDetectButton;
using at::noticeButton;

// Pictures that paint() lays over the background.
using at::signalLedsPosition;
using at::peakLampPosition;
using at::outputPlusPosition;
using at::outputMinusPosition;

struct Readout
{
    int x, y; // the field's left edge and the glyphs' top edge
    bool asInteger;
    int widthCells;
};

constexpr Readout ampReadout { at::ampReadout.x, at::ampReadout.y, false, at::ampReadoutCells };
constexpr Readout sensReadout { at::sensReadout.x, at::sensReadout.y, true, at::sensReadoutCells };
constexpr Readout outputReadout { at::outputReadout.x, at::outputReadout.y, false, at::outputReadoutCells };
} // namespace halcory::layout
