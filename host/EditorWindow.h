#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace host
{
// A plug-in's editor in a real, undecorated top-level window at the screen's top-left corner, as
// long as this object lives. Must be made and destroyed on the message thread. Given a scale, the
// editor hears it as a HiDPI host states its display's scale, and the window follows the size the
// editor takes then.
class EditorWindow : private juce::ComponentListener
{
public:
    explicit EditorWindow (juce::AudioProcessor& plugin, float scale = 1.0f);
    ~EditorWindow() override;

    // Runs the message queue until the screen shows the editor drawn in the window, for limitMs at
    // most; false if it does not by then (ScreenGrab::waitUntilDrawn).
    bool waitUntilDrawn (int limitMs);

    // What the screen shows of the window now.
    juce::Image capture() const;

    juce::AudioProcessorEditor& getEditor() const noexcept { return *editor; }

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    juce::Component window;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace host
