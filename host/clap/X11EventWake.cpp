#include "X11EventWake.h"

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

namespace host
{
namespace
{
    // Short next to a frame, long next to the check itself, which only counts what Xlib holds.
    constexpr int lookEveryMs = 10;
} // namespace

X11EventWake::X11EventWake (unsigned long windowOfOurs) : window (windowOfOurs)
{
    startTimer (lookEveryMs);
}

void X11EventWake::timerCallback()
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (display == nullptr || window == 0)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    if (XEventsQueued (display, QueuedAlready) == 0)
        return;

    // A client message of no type: no window of ours acts on it.
    XEvent wake{};
    wake.xclient.type = ClientMessage;
    wake.xclient.window = static_cast<::Window> (window);
    wake.xclient.format = 32;
    XSendEvent (display, wake.xclient.window, False, NoEventMask, &wake);
    XFlush (display);
}
} // namespace host
