#pragma once

#include "shared/update/Product.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace kaver
{
// Opens a web page; the editors use the default browser, tests a stand-in.
using BrowserLauncher = std::function<void (const juce::URL&)>;

void openInDefaultBrowser (const juce::URL& page);

// What a click on an editor's logo or notice badge does: with an update pending, ask whether to
// open the maker's top page, and on "no" or Escape go on to the about box; otherwise show the
// about box at once. The texts are those of the user's first preferred language at the click.
// Each window opens modally, centred over the editor on the editor's display (kept inside that
// display). Each replaces the window in its slot; the editor owns both slots and destroys
// aboutWindow, then updateWindow. Message thread only.
void showAboutDialog (juce::Component& editor,
                      std::unique_ptr<juce::AlertWindow>& aboutWindow,
                      std::unique_ptr<juce::AlertWindow>& updateWindow,
                      const Product& product,
                      bool updateAvailable,
                      const BrowserLauncher& openPage = openInDefaultBrowser);
} // namespace kaver
