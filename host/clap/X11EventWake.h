#pragma once

#include <juce_events/juce_events.h>

namespace host
{
// While Xlib waits for a reply (window attributes, a sync) it reads every X event already sent to
// us, and JUCE's event loop only looks for events when the X connection turns readable: events
// read that way wait for the next one from the server, which may never come (the plug-in window
// that an embedded host window was given stays unmapped, so nothing is shown). As long as this
// lives, it looks every few milliseconds, from the message thread, for events left waiting, and
// sends one of ours to the given window of ours so that the loop wakes and handles them all.
class X11EventWake final : private juce::Timer
{
public:
    explicit X11EventWake (unsigned long windowOfOurs);
    ~X11EventWake() override { stopTimer(); }

private:
    void timerCallback() override;

    unsigned long window;
};
} // namespace host
