#pragma once

#include "halcory/Controls.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Where everything stands in Halcory's 420 x 572 window, in pixels, and how each control moves.
namespace halcory::layout
{
constexpr int windowWidth = 420;
constexpr int windowHeight = 572;
constexpr int timerIntervalMs = 50;

struct SliderControl
{
    const kaver::Control& control;
    juce::Slider::SliderStyle style;
    juce::Rectangle<int> bounds;
    int dragPixelsForFullRange; // relative drag: this many pixels upwards span the whole range
};

using Style = juce::Slider::SliderStyle;
inline const SliderControl mainSlider { controls::main, Style::LinearVertical, { 200, 103, 220, 535 }, 400 };
inline const SliderControl ampSlider { controls::amp, Style::RotaryVerticalDrag, { 45, 168, 58, 59 }, 200 };
inline const SliderControl sensSlider { controls::sens, Style::RotaryVerticalDrag, { 157, 168, 58, 59 }, 200 };
inline const SliderControl ratioSlider { controls::ratio, Style::RotaryVerticalDrag, { 60, 316, 30, 30 }, 200 };

// The power switch and the logo take their sizes from their pictures.
constexpr juce::Point<int> enableButton { 29, 10 };
constexpr juce::Point<int> logoButton { 157, 7 };
inline const juce::Rectangle<int> muteButton { 56, 398, 133, 133 };
inline const juce::Rectangle<int> autoDetectButton { 161, 313, 50, 39 };
inline const juce::Rectangle<int> noticeButton { 390, 6, 24, 24 };

// Pictures that paint() lays over the background.
constexpr juce::Point<int> signalLedsPosition { 6, 69 };
constexpr juce::Point<int> peakLampPosition { 9, 149 };
constexpr juce::Point<int> outputPlusPosition { 281, 506 };
constexpr juce::Point<int> outputMinusPosition { 281, 517 };

struct Readout
{
    int x, y; // the field's left edge and the glyphs' top edge
    bool asInteger;
    int widthCells;
};

constexpr Readout ampReadout { 36, 245, false, 4 };
constexpr Readout sensReadout { 145, 245, true, 3 };
constexpr Readout outputReadout { 273, 507, false, 5 };
} // namespace halcory::layout
