/*
 * Shows a plug-in's editor in a desktop window that follows its size, and leaves waiting for it
 * and capturing it to ScreenGrab.
 */
#include "EditorWindow.h"

#include "HostError.h"
#include "ScreenGrab.h"

namespace host
{
EditorWindow::EditorWindow (juce::AudioProcessor& plugin, float scale)
{
    editor.reset (plugin.createEditorIfNeeded());
    if (editor == nullptr)
        throw HostError (plugin.getName().toStdString() + " has no editor");

    if (scale != 1.0f)
        editor->setScaleFactor (scale);
    window.addAndMakeVisible (*editor);
    window.setBounds (editor->getLocalBounds());
    editor->addComponentListener (this);
    window.addToDesktop (0);
    window.setVisible (true);
}

EditorWindow::~EditorWindow()
{
    // The order matters: the listener is removed while the editor still exists, and the window
    // lets go of its child before the editor is deleted.
    editor->removeComponentListener (this);
    window.removeAllChildren();
    editor.reset();
}

void EditorWindow::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (wasResized)
        window.setSize (editor->getWidth(), editor->getHeight());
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
