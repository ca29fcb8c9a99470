/*
 * Feeds the base slider a made-up position built from the movements between mouse events, so Shift
 * scales only the movement made while it is held.
 */
#include "FineAdjustSlider.h"

namespace kaver
{
void FineAdjustSlider::mouseDown (const juce::MouseEvent& event)
{
    // Both points restart together, or the first movement would be measured from the previous
    // drag's end.
    lastMousePosition = draggedPosition = event.position;
    juce::Slider::mouseDown (event);
}

void FineAdjustSlider::mouseDrag (const juce::MouseEvent& event)
{
    const auto movement = event.position - lastMousePosition;
    lastMousePosition = event.position;
    draggedPosition += event.mods.isShiftDown() ? movement / fineDragDivisor : movement;
    juce::Slider::mouseDrag (event.withNewPosition (draggedPosition));
}
} // namespace kaver
