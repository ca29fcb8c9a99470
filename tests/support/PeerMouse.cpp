/*
 * Plays mouse gestures into a window's peer without waiting: each gesture boils down to calls of
 * send, which stamps its event from timeMs. That clock starts at the real time and then moves only
 * with send and pause, so double-click timing depends on the calls alone. Keys set by holdKeys
 * stay in heldKeys and go with each later event until changed.
 */
#include "PeerMouse.h"

#include <stdexcept>

namespace kaver::testing
{
namespace
{
constexpr juce::int64 stepMs = 10;
constexpr int dragSteps = 4;
} // namespace

PeerMouse::PeerMouse (juce::Component& windowToUse) : window (windowToUse), timeMs (juce::Time::currentTimeMillis())
{
}

PeerMouse::~PeerMouse()
{
    // The current modifiers are a static of JUCE's and outlive this object, so keys left held
    // would leak into whatever runs next.
    if (heldKeys.isAnyModifierKeyDown())
        holdKeys ({});
}

void PeerMouse::send (juce::Point<float> position, juce::ModifierKeys buttons)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        throw std::logic_error ("PeerMouse needs a component on the desktop");
    // In doubleClick the presses fall at 10 and 30 ms, 20 ms apart.
    timeMs += stepMs;
    // Mouse events take the keyboard's modifiers from here, where the window peer keeps them.
    juce::ModifierKeys::currentModifiers = heldKeys.withFlags (buttons.getRawFlags());
    // The peer counts in its own pixels, which a window of another scale (a zoomed menu) has more of.
    const auto inPeer = position * window.getDesktopScaleFactor();
    juce::Desktop::setMousePosition (peer->localToGlobal (inPeer).roundToInt());
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inPeer, buttons,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            timeMs);
}

void PeerMouse::press (juce::Point<float> position)
{
    send (position, juce::ModifierKeys::leftButtonModifier);
}

void PeerMouse::drag (juce::Point<float> position)
{
    send (position, juce::ModifierKeys::leftButtonModifier);
}

void PeerMouse::release (juce::Point<float> position)
{
    send (position, {});
}

void PeerMouse::click (juce::Point<float> position)
{
    press (position);
    release (position);
}

void PeerMouse::rightClick (juce::Point<float> position)
{
    send (position, juce::ModifierKeys::rightButtonModifier);
    send (position, {});
}

void PeerMouse::doubleClick (juce::Point<float> position)
{
    click (position);
    click (position);
}

void PeerMouse::returnToDefault (juce::Point<float> position, bool withAlt)
{
    if (withAlt)
    {
        // Alt replaces the held keys for this click, then they come back.
        const auto keysBefore = heldKeys;
        holdKeys (juce::ModifierKeys::altModifier);
        click (position);
        holdKeys (keysBefore);
    }
    else
    {
        doubleClick (position);
    }
    pause();
}

void PeerMouse::dragVertically (juce::Point<float> start, float pixels)
{
    press (start);
    // For -40 pixels the drags land at -10, -20, -30 and -40, so the release adds no movement.
    for (int step = 1; step <= dragSteps; ++step)
        drag (start.translated (0.0f, pixels * static_cast<float> (step) / dragSteps));
    release (start.translated (0.0f, pixels));
}

void PeerMouse::holdKeys (juce::ModifierKeys keys)
{
    // Buttons are stripped because send adds them per event; one kept here would still seem down
    // after a release.
    heldKeys = keys.withoutMouseButtons();
    juce::ModifierKeys::currentModifiers = heldKeys;
}

void PeerMouse::pause()
{
    timeMs += juce::MouseEvent::getDoubleClickTimeout() * 3;
}
} // namespace kaver::testing
