#pragma once

#include "host/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace kaver::testing
{
// Delivers messages (clicks, modal callbacks, timers) until done() holds, for two seconds at
// most; false if it never did.
inline bool pumpMessagesUntil (const std::function<bool()>& done)
{
    constexpr int stepMs = 10;
    for (int waitedMs = 0; ! done(); waitedMs += stepMs)
    {
        if (waitedMs >= 2000)
            return false;
        host::runMessagesFor (stepMs);
    }
    return true;
}

// The alert window that is modal now, or once one is; null if none comes within two seconds.
inline juce::AlertWindow* modalAlertWindow()
{
    juce::AlertWindow* window = nullptr;
    pumpMessagesUntil ([&window] {
        window = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
        return window != nullptr;
    });
    return window;
}

// Escape on a dialog, as its window peer hands the key on, and the dialog's modal state ended.
inline bool dismissWithEscape (juce::AlertWindow& window)
{
    juce::Component::SafePointer<juce::Component> dialog (&window);
    static_cast<juce::Component&> (window).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    return pumpMessagesUntil ([dialog] { return dialog == nullptr || ! dialog->isCurrentlyModal(); });
}

// Whether the dialog's centre lies on the editor's, to the pixel that halving an odd size loses.
inline ::testing::AssertionResult centredOver (const juce::Component& editor, const juce::Component& dialog)
{
    const auto offset = dialog.getScreenBounds().getCentre() - editor.getScreenBounds().getCentre();
    if (std::abs (offset.x) <= 1 && std::abs (offset.y) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "dialog at " << dialog.getScreenBounds().toString() << ", editor at "
                                         << editor.getScreenBounds().toString();
}
} // namespace kaver::testing
