#pragma once

#include <juce_graphics/juce_graphics.h>

namespace host
{
// What the X display shows in an area of the screen, windows of other processes and plug-ins'
// embedded windows included. Call initialiseForThreads first thing in main.
namespace ScreenGrab
{
// Xlib must be told before its first use that several threads will call it (a plug-in's own
// JUCE copy runs its own X connection); and a host without a window manager meets X errors
// about missing window-manager properties that must not end the process.
void initialiseForThreads();

juce::Image capture (juce::Rectangle<int> screenArea);
} // namespace ScreenGrab
} // namespace host
