#pragma once

#include "VintrelWindowPositions.h" // generated from art/kaverart/vintrel/window.json
#include "vintrel/Controls.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Where everything in Vintrel's 350 x 600 window stands, in window pixels, and how the controls
// move. The positions come from the window description the art program draws the pictures to.
namespace vintrel::layout
{
namespace at = vintrel::windowPositions;

constexpr int windowWidth = at::window.x;
constexpr int windowHeight = at::window.y;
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
inline const SliderControl mainSlider { controls::main, Style::LinearVertical, at::mainSlider, widthOfItsPicture,
                                        at::mainSliderHeight };
inline const SliderControl warmthSlider { controls::warmth, Style::RotaryHorizontalVerticalDrag,
                                          at::warmthSlider.getPosition(), at::warmthSlider.getWidth(),
                                          at::warmthSlider.getHeight() };
inline const SliderControl outputSlider { controls::output, Style::RotaryHorizontalVerticalDrag,
                                          at::outputSlider.getPosition(), at::outputSlider.getWidth(),
                                          at::outputSlider.getHeight() };
inline const SwitchControl enableButton { controls::enable, at::enableButton };
inline const SwitchControl monitorButton { controls::monitor, at::monitorButton };

// Click areas. The logo's takes the logo picture's size; the unit's lies over the main read-out.
using at::logoButton;
using at::noticeButton;
using at::unitButton;

struct Readout
{
    juce::Point<int> position; // the field's left edge and the glyphs' top edge
    bool asInteger;
    int widthCells;
};

// The scene, in painting order.
using at::heart;
using at::windowPatterns;
using at::pulsingLights;
using at::decibelBadge;
using at::stageLabel;
using at::warmBall;
using at::cyanStar;
using at::pinkStar;
constexpr Readout mainReadout { at::mainReadout, false, 5 };
constexpr Readout warmthReadout { at::warmthReadout, false, 5 };
constexpr Readout outputReadout { at::outputReadout, false, 5 };
using at::monitorWord;
using at::outputLabel;
using at::meterPicture;
using at::logo;
using at::logoGlow;
using at::lightningBolt;
using at::lightningGlow;
} // namespace vintrel::layout
