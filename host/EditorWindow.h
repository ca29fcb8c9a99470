#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace host
{
// A plug-in's editor in a real, undecorated top-level window at the screen's top-left corner, as
// long as this object lives. Must be made and destroyed on the message thread.
class EditorWindow
{
public:
    explicit EditorWindow (juce::AudioProcessor& plugin);
    ~EditorWindow();

    // What the screen shows of the window now.
    juce::Image capture() const;

    juce::AudioProcessorEditor& getEditor() const noexcept { return *editor; }

private:
    juce::Component window;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};
} // namespace host
