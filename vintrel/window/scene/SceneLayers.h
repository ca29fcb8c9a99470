#pragma once

#include "SceneState.h"
#include "vintrel/window/EditorLayout.h"
#include "vintrel/window/Pictures.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace vintrel
{
// One layer of the window's scene, as every drawing of it reads it: which picture, where, how
// opaque, whether it is tiled, when it shows. A layer moves (is drawn afresh at every tick) when
// it drifts, pulses, is a shooting star or is the level picture; every other layer stands still
// until what it shows changes.
struct SceneLayer
{
    enum class Kind
    {
        wholePicture,  // at its own size
        tiledPicture,  // repeated over the whole window, drifting
        frameOfStrip,  // one frame of a strip of equal frames
        readout,       // a number in digit glyphs
        shootingStars, // every star in the sky, each as the picture
        meterPicture,  // the level picture
    };
    enum class Opacity
    {
        full,
        heart, // 0.5 + 0.5 x main: never quite dark
        ofMain,
        ofWarmth,
        ofOutput,
        pulse, // 0 ... 1 and back over the period, half-way at the window's opening
    };
    enum class Shown
    {
        always,
        inDecibels,
        whileNotMonitoring,
        whileMonitoring,
        whileEnabled,
        whileWindowPatternLit, // the pattern given by `index`
    };
    enum class Frame
    {
        fixed,        // the frame `index`
        stageOfLevel, // MAX (frame 0) from 0.9, 1st (the last frame) below 0.1
    };
    enum class Number
    {
        main,
        warmth,
        output
    };

    Kind kind = Kind::wholePicture;
    const Pictures::Picture* picture = nullptr; // the shooting star for the stars, none for read-outs and the meter
    juce::Point<int> position;
    Opacity opacity = Opacity::full;
    int pulsePeriodMs = 0;
    Shown shown = Shown::always;
    int index = 0;                                       // a fixed frame, or a window pattern
    double driftLeftPxPerMs = 0.0, driftUpPxPerMs = 0.0; // tiled layers
    int frameCount = 1;
    Frame frame = Frame::fixed;
    layout::Readout readout {};
    Number number = Number::main;

    bool moves() const noexcept;
    bool isShownIn (const SceneState& state) const noexcept;
    float opacityIn (const SceneState& state) const noexcept;
    // The tile's corner for a tiled layer of that tile size, in window units.
    juce::Point<int> tileAnchorIn (const SceneState& state, juce::Rectangle<int> tile) const noexcept;
    int frameIn (const SceneState& state) const noexcept;
    double numberIn (const SceneState& state) const noexcept;
};

// The scene, bottom to top: the sky with its star fields, bubbles, heart and shooting stars; the
// skyline and its lit windows; the pulsing city lights; the front panel with its badge, labels,
// glows and read-outs; the level picture; the logo and its glows.
const std::vector<SceneLayer>& sceneLayers();
} // namespace vintrel
