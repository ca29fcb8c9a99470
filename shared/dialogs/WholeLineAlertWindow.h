#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kaver
{
// An alert window that shows each line of its message whole. JUCE 8 lays an alert's text out in
// lines of balanced length, which breaks the about box's credit lines in two ("KAVER-AUDIO" /
// "Sound Lab"); this one is sized and drawn as JUCE sizes and draws an alert, but with the lines
// as written, as long as the window's display lets them be.
class WholeLineAlertWindow : public juce::AlertWindow
{
public:
    using juce::AlertWindow::AlertWindow;

    // The message, as AlertWindow::setMessage takes it, kept for drawing it in whole lines.
    void setWholeLineMessage (const juce::String& newMessage);

    // Sizes the window to its title, message and buttons, centred over `owner`. Call it once the
    // buttons and the message are in place.
    void fitToWholeLines (juce::Component& owner);

    void paint (juce::Graphics& g) override;

private:
    juce::TextLayout layoutWithin (float maxWidth) const;

    juce::String message;
    float lineWidthLimit = 1.0e6f; // where a line too long for the display wraps
};
} // namespace kaver
