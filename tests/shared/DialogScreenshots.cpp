// Saves screenshots of the about box and the update question, in English and in Japanese, as the
// editors open them: the kit's own windows on the X display, read back from the screen.
//   kaver_dialog_screenshots OUT_FOLDER     (run under an X display; scripts/screenshots does)
#include "host/MessagePump.h"
#include "host/ScreenGrab.h"
#include "shared/dialogs/AboutDialog.h"
#include "shared/platform/LanguageTypeface.h"
#include "support/ScopedLanguage.h"

#include <iostream>

namespace
{
constexpr kaver::Product vintrel { "Vintrel", "1.0.7" };
constexpr kaver::Product halcory { "Halcory", "1.2.1" };

void save (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
        throw std::runtime_error ("could not write " + file.getFullPathName().toStdString());
    std::cout << "saved " << file.getFullPathName() << "\n";
}

void shoot (const juce::File& folder, const juce::String& name, const char* language, const kaver::Product& product,
            bool updateAvailable)
{
    const kaver::testing::ScopedLanguage scope (language, nullptr);
    kaver::applyLanguageTypeface();

    // Where an editor's window would stand; the dialogs open centred over it.
    juce::Component editor;
    editor.setBounds (100, 100, 420, 572);
    std::unique_ptr<juce::AlertWindow> aboutWindow, updateWindow;
    kaver::showAboutDialog (editor, aboutWindow, updateWindow, product, updateAvailable, [] (const juce::URL&) {});

    auto& shown = updateAvailable ? updateWindow : aboutWindow;
    if (! host::ScreenGrab::waitUntilDrawn (*shown, 30000))
        throw std::runtime_error ("the dialog " + name.toStdString() + " was not drawn within 30 s");
    save (host::ScreenGrab::capture (shown->getScreenBounds()), folder.getChildFile (name + ".png"));
    shown->exitModalState (0);
    host::runMessagesFor (50);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: kaver_dialog_screenshots OUT_FOLDER\n";
        return 2;
    }
    host::ScreenGrab::initialiseForThreads();
    juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    try
    {
        shoot (folder, "dialog-about-en", nullptr, vintrel, false);
        shoot (folder, "dialog-about-ja", "ja_JP", halcory, false);
        shoot (folder, "dialog-update-en", nullptr, halcory, true);
        shoot (folder, "dialog-update-ja", "ja_JP", vintrel, true);
    }
    catch (const std::exception& error)
    {
        std::cerr << "kaver_dialog_screenshots: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
