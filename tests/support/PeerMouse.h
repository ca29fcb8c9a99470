#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kaver::testing
{
// Mouse gestures delivered through a component's window peer, the way the windowing system
// delivers them, so they reach whichever child is under the pointer with JUCE's own hit testing,
// drag tracking and double-click counting. Points are in the window component's coordinates.
// The system pointer is moved along with every event, since JUCE asks it where the mouse is
// (a button, for instance, to tell whether a release lands inside it).
class PeerMouse
{
public:
    // The component must be on the desktop (it needs a peer) by the first gesture: a display is
    // required.
    explicit PeerMouse (juce::Component& window);
    ~PeerMouse(); // lets go of any keys still held

    void press (juce::Point<float> position);
    void drag (juce::Point<float> position);
    void release (juce::Point<float> position);

    void click (juce::Point<float> position);
    void rightClick (juce::Point<float> position);
    void doubleClick (juce::Point<float> position);

    // The two gestures that return a control to its default: an Alt-click or a double-click,
    // followed by a pause so that the next press starts afresh.
    void returnToDefault (juce::Point<float> position, bool withAlt);

    // A press, a vertical drag by pixels (negative is upwards) in a few steps, and a release.
    void dragVertically (juce::Point<float> start, float pixels);

    // Lets enough time pass that the next press does not count as part of a double-click.
    void pause();

    // Keys held down with the gestures that follow (Shift, Alt ...), as the keyboard reports
    // them; none to let go.
    void holdKeys (juce::ModifierKeys keys);

private:
    void send (juce::Point<float> position, juce::ModifierKeys buttons);

    juce::Component& window;
    juce::int64 timeMs;
    juce::ModifierKeys heldKeys;
};
} // namespace kaver::testing
