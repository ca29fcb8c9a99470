#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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

// Runs the message queue until the screen shows a picture where the window lies, for limitMs at
// most; false if it does not by then. A picture has more colours than the bare screen or an
// empty window. Mapping a new window and drawing in it take their time on a busy machine.
bool waitUntilDrawn (const juce::Component& window, int limitMs);
} // namespace ScreenGrab
} // namespace host
