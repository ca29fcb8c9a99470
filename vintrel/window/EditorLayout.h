#pragma once

#include <juce_graphics/juce_graphics.h>

// Where everything in Vintrel's 350 x 600 window stands, in window pixels, and how the controls move.
namespace vintrel::layout
{
constexpr int windowWidth = 350;
constexpr int windowHeight = 600;
constexpr int timerIntervalMs = 50;
constexpr int dragPixelsForFullRange = 800; // relative drags: this many pixels span a control's range

// Controls. Sizes marked "from the picture" are read from the decoded picture at layout time.
const juce::Point<int> enableButton { 12, 10 };   // size: the enable strip's width, half its height
const juce::Point<int> monitorButton { 323, 512 }; // size: the monitor strip's width, half its height
const juce::Point<int> logoButton { 180, 2 };      // size: the logo's
const juce::Point<int> mainSlider { 9, 88 };       // width: the bar picture's
constexpr int mainSliderHeight = 380;
const juce::Rectangle<int> warmthSlider { 14, 439, 94, 94 };
const juce::Rectangle<int> outputSlider { 243, 439, 94, 94 };
const juce::Rectangle<int> unitButton { 69, 12, 82, 41 }; // over the main read-out
const juce::Rectangle<int> noticeButton { 320, 6, 24, 24 };

// The scene, in painting order.
const juce::Point<int> heart { 4, 103 };
const juce::Point<int> windowPatterns { 0, 319 };
const juce::Point<int> pulsingLights { 0, 430 };
const juce::Point<int> decibelBadge { 154, 18 };
const juce::Point<int> stageLabel { 155, 90 };
const juce::Point<int> warmBall { 145, 71 };
const juce::Point<int> cyanStar { 260, 96 };
const juce::Point<int> pinkStar { 303, 130 };
const juce::Point<int> mainReadout { 78, 18 };
const juce::Point<int> warmthReadout { 15, 555 };
const juce::Point<int> outputReadout { 254, 555 };
const juce::Point<int> monitorWord { 267, 553 };
const juce::Point<int> outputLabel { 268, 536 };
const juce::Point<int> meterPicture { 126, 466 };
const juce::Point<int> logo { 180, 2 };
const juce::Point<int> logoGlow { 227, 16 };
const juce::Point<int> lightningBolt { 182, 50 };
const juce::Point<int> lightningGlow { 183, 51 };
} // namespace vintrel::layout
