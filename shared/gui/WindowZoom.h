#pragma once

#include "ZoomSetting.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace kaver
{
// The scale a plug-in window draws at: the display's wherever the host states one other than 1 (a
// HiDPI screen), which always wins; otherwise the zoom the user chose, kept per plug-in on this
// machine. Where the host states none, a right-click anywhere in the window opens a small menu of
// the zooms instead of reaching the control under it; a left click, a drag and hovering reach the
// controls as before.
//
// The editor calls start() at the end of its constructor, once it has its size (the menu's catcher
// then lies on top of every control), and passes every scale it is told through scaleFor:
//     void setScaleFactor (float scale) override { AudioProcessorEditor::setScaleFactor (zoom.scaleFor (scale)); }
class WindowZoom : public juce::Component
{
public:
    WindowZoom (juce::AudioProcessorEditor& editorToZoom, ZoomSetting settingToKeep);

    // Lays the catcher over the window, reads the user's zoom and applies it through the editor's
    // setScaleFactor.
    void start();

    // The scale to draw at when the host states statedScale (1 from hosts that state none).
    float scaleFor (float statedScale);

    // Whether a right-click opens the zoom menu: the host states no scale of its own.
    bool offersMenu() const noexcept { return statedByHost == 1.0f; }

    // What choosing a zoom in the menu does: keeps it and applies it. Where it cannot be kept, the
    // window still takes it and the menu says so.
    void choose (float zoom);

    // The menu: a heading and the choices, the current one ticked, and under them a note where the
    // current one could not be kept for the next window; item ids are 1 + the choice's index.
    juce::PopupMenu menu() const;

    static constexpr const char* notKeptText = "Could not be kept: this window only";

    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent& event) override;

private:
    juce::AudioProcessorEditor& editor;
    ZoomSetting setting;
    float userZoom = 1.0f;
    float statedByHost = 1.0f;
    bool keptForNextWindow = true;
};
} // namespace kaver
