#include "EditorWindow.h"

#include "HostError.h"
#include "ScreenGrab.h"

namespace host
{
EditorWindow::EditorWindow (juce::AudioProcessor& plugin)
{
    editor.reset (plugin.createEditorIfNeeded());
    if (editor == nullptr)
        throw HostError (plugin.getName().toStdString() + " has no editor");

    window.addAndMakeVisible (*editor);
    window.setBounds (editor->getLocalBounds());
    window.addToDesktop (0);
    window.setVisible (true);
}

EditorWindow::~EditorWindow()
{
    window.removeAllChildren();
    editor.reset();
}

bool EditorWindow::waitUntilDrawn (int limitMs)
{
    return ScreenGrab::waitUntilDrawn (window, limitMs);
}

juce::Image EditorWindow::capture() const
{
    return ScreenGrab::capture (window.getScreenBounds());
}
} // namespace host
