/*
 * Lays a component over the whole editor that takes only popup-menu presses, offers the zoom
 * choices and applies the one picked. The scale goes round through the editor: start and choose
 * call its setScaleFactor, which asks scaleFor for the scale to use, so userZoom must be set
 * before that call.
 */
#include "WindowZoom.h"

namespace kaver
{
namespace
{
    // The note's id, past the choices' ids; disabled, so never chosen.
    constexpr int notKept = 100;
} // namespace

WindowZoom::WindowZoom (juce::AudioProcessorEditor& editorToZoom, ZoomSetting settingToKeep)
    : editor (editorToZoom), setting (std::move (settingToKeep))
{
    setComponentID ("zoom");
    setInterceptsMouseClicks (true, false);
    setAlwaysOnTop (true);
}

void WindowZoom::start()
{
    editor.addAndMakeVisible (*this);
    setBounds (editor.getLocalBounds());
    userZoom = setting.read();
    editor.setScaleFactor (statedByHost);
}

float WindowZoom::scaleFor (float statedScale)
{
    statedByHost = statedScale;
    return offersMenu() ? userZoom : statedScale;
}

void WindowZoom::choose (float zoom)
{
    // The zoom applies to this window whatever write returns; a false result only adds the note to
    // the menu.
    keptForNextWindow = setting.write (zoom);
    userZoom = zoom;
    editor.setScaleFactor (statedByHost);
}

juce::PopupMenu WindowZoom::menu() const
{
    juce::PopupMenu result;
    result.addSectionHeader ("Zoom:");
    // Ids start at 1 because JUCE reports 0 for a menu dismissed without a choice: index 2 goes
    // out as id 3 and is read back as 3 - 1.
    for (size_t i = 0; i < zoomChoices.size(); ++i)
        result.addItem (static_cast<int> (i) + 1, zoomChoices[i].text, true, zoomChoices[i].scale == userZoom);
    if (! keptForNextWindow)
    {
        result.addSeparator();
        result.addItem (notKept, notKeptText, false, false);
    }
    return result;
}

// Only a press of the button that opens menus lands here; everything else goes to what lies below.
bool WindowZoom::hitTest (int, int)
{
    return offersMenu() && juce::ModifierKeys::currentModifiers.isPopupMenu();
}

void WindowZoom::mouseDown (const juce::MouseEvent&)
{
    // The menu answers later, when the window may be gone; self is null by then, and is tested
    // before choose runs.
    juce::Component::SafePointer<juce::Component> self (this);
    menu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMousePosition(),
                          [this, self] (int id)
                          {
                              if (self != nullptr && id >= 1 && id <= static_cast<int> (zoomChoices.size()))
                                  choose (zoomChoices[static_cast<size_t> (id - 1)].scale);
                          });
}
} // namespace kaver
