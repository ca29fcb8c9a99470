#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kaver
{
// A slider that Shift makes five times finer while it is dragged, as hosts do: every mouse
// movement made with Shift held counts a fifth, so pressing or releasing Shift in the middle of a
// drag never makes the value jump. Without Shift the drag distances stay the slider's own, and
// clicks, Alt-clicks and double-clicks do what they always do. JUCE's velocity mode is not this:
// it makes the step depend on the mouse's speed.
class FineAdjustSlider : public juce::Slider
{
public:
    static constexpr float fineDragDivisor = 5.0f;

    using juce::Slider::Slider;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;

private:
    // Where the mouse really is, and where the slider is told it is: the start of the drag plus
    // the movements, those made with Shift divided.
    juce::Point<float> lastMousePosition;
    juce::Point<float> draggedPosition;
};
} // namespace kaver
