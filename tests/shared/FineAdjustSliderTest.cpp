// Shift while dragging: a fifth of the movement, from wherever in the drag Shift goes down or up.
#include "shared/gui/FineAdjustSlider.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
// One drag event: the distance from the event before, positive upwards, and whether Shift is held
// during it.
struct Movement
{
    float pixelsUp;
    bool shift;
};

struct FineCase
{
    const char* label;
    std::vector<Movement> movements;
    double valueAfter; // from 0.5, with 1000 px for the whole range
};

void PrintTo (const FineCase& c, std::ostream* out)
{
    *out << c.label;
}

class FineAdjustSlider : public ::testing::TestWithParam<FineCase>
{
};

TEST_P (FineAdjustSlider, ShiftDividesTheMovementsMadeWithIt)
{
    kaver::FineAdjustSlider slider;
    slider.setSliderStyle (juce::Slider::LinearVertical);
    slider.setRange (0.0, 1.0);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // Without snapping the press leaves the value at 0.5, and only the distance dragged counts.
    slider.setSliderSnapsToMousePosition (false);
    // 100 px are worth 0.1 of the range, or 0.02 with Shift.
    slider.setMouseDragSensitivity (1000);
    slider.setBounds (0, 0, 40, 400);
    slider.setValue (0.5, juce::dontSendNotification);

    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> start { 20.0f, 200.0f };
    // Builds an event in the slider's own coordinates with the left button held; it counts as
    // dragged once it has left the start point.
    const auto event = [&] (juce::Point<float> at, bool shift)
    {
        const auto keys = shift ? juce::ModifierKeys::shiftModifier : 0;
        return juce::MouseEvent (source, at, juce::ModifierKeys (keys | juce::ModifierKeys::leftButtonModifier), 0.0f,
                                 0.0f, 0.0f, 0.0f, 0.0f, &slider, &slider, now, start, now, 1, at != start);
    };

    // The press already carries the first movement's Shift state, so the cases that begin with
    // Shift have it down from the start.
    slider.mouseDown (event (start, GetParam().movements.front().shift));
    auto at = start;
    for (const auto& movement : GetParam().movements)
    {
        // Events carry positions, not distances, so the movements add up in at; y grows downwards,
        // hence the minus.
        at.y -= movement.pixelsUp;
        slider.mouseDrag (event (at, movement.shift));
    }
    // Released without Shift even after a Shift drag: letting go must not change the value
    // reached.
    slider.mouseUp (event (at, false));

    EXPECT_NEAR (slider.getValue(), GetParam().valueAfter, 1e-9);
}

// Half and half gives 0.05 + 0.01 in either order, so 0.56. The downward drag of 250 px counts as
// 50, giving 0.45, though it ends at y = 450, below the slider's 400 px.
INSTANTIATE_TEST_SUITE_P (
    Drags, FineAdjustSlider,
    ::testing::Values (FineCase { "plain", { { 100.0f, false } }, 0.6 },
                       FineCase { "with Shift", { { 100.0f, true } }, 0.52 },
                       FineCase { "Shift pressed half way", { { 50.0f, false }, { 50.0f, true } }, 0.56 },
                       FineCase { "Shift let go half way", { { 50.0f, true }, { 50.0f, false } }, 0.56 },
                       FineCase { "with Shift up and back down", { { 100.0f, true }, { -100.0f, true } }, 0.5 },
                       FineCase { "downwards with Shift", { { -250.0f, true } }, 0.45 }));
} // namespace
