#pragma once

#include "vintrel/Controls.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Where everything in Vintrel's 350 x 600 window stands, in window pixels, and how the controls move.
namespace vintrel::layout
{
constexpr int windowWidth = 350;
constexpr int windowHeight = 600;
constexpr int timerIntervalMs = 50;
constexpr int dragPixelsForFullRange = 800; // relative drags: this many pixels span a control's range

struct SliderControl
{
    const kaver::Control& control;
    juce::Slider::SliderStyle style;
    juce::Point<int> position;
    int width; // widthOfItsPicture: as wide as the picture its look draws
    int height;
};
constexpr int widthOfItsPicture = 0;

// A switch is as wide as its two-frame strip and half as high.
struct SwitchControl
{
    const kaver::Control& control;
    juce::Point<int> position;
};

using Style = juce::Slider::SliderStyle;
inline const SliderControl mainSlider { controls::main, Style::LinearVertical, { 9, 88 }, widthOfItsPicture, 380 };
inline const SliderControl warmthSlider { controls::warmth, Style::RotaryHorizontalVerticalDrag, { 14, 439 }, 94, 94 };
inline const SliderControl outputSlider { controls::output, Style::RotaryHorizontalVerticalDrag, { 243, 439 }, 94, 94 };
inline const SwitchControl enableButton { controls::enable, { 12, 10 } };
inline const SwitchControl monitorButton { controls::monitor, { 323, 512 } };

// Click areas. The logo's takes the logo picture's size.
constexpr juce::Point<int> logoButton { 180, 2 };
inline const juce::Rectangle<int> unitButton { 69, 12, 82, 41 }; // over the main read-out
inline const juce::Rectangle<int> noticeButton { 320, 6, 24, 24 };

struct Readout
{
    juce::Point<int> position; // the field's left edge and the glyphs' top edge
    bool asInteger;
    int widthCells;
};

// The scene, in painting order.
constexpr juce::Point<int> heart { 4, 103 };
constexpr juce::Point<int> windowPatterns { 0, 319 };
constexpr juce::Point<int> pulsingLights { 0, 430 };
constexpr juce::Point<int> decibelBadge { 154, 18 };
constexpr juce::Point<int> stageLabel { 155, 90 };
constexpr juce::Point<int> warmBall { 145, 71 };
constexpr juce::Point<int> cyanStar { 260, 96 };
constexpr juce::Point<int> pinkStar { 303, 130 };
constexpr Readout mainReadout { { 78, 18 }, false, 5 };
constexpr Readout warmthReadout { { 15, 555 }, false, 5 };
constexpr Readout outputReadout { { 254, 555 }, false, 5 };
constexpr juce::Point<int> monitorWord { 267, 553 };
constexpr juce::Point<int> outputLabel { 268, 536 };
constexpr juce::Point<int> meterPicture { 126, 466 };
constexpr juce::Point<int> logo { 180, 2 };
constexpr juce::Point<int> logoGlow { 227, 16 };
constexpr juce::Point<int> lightningBolt { 182, 50 };
constexpr juce::Point<int> lightningGlow { 183, 51 };
} // namespace vintrel::layout
