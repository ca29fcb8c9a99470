#include "AboutDialog.h"

#include "DialogTexts.h"
#include "WholeLineAlertWindow.h"
#include "shared/platform/PreferredLanguage.h"
#include "shared/update/MakerSite.h"

namespace kaver
{
namespace
{
// The buttons' results; Escape gives 0.
constexpr int okResult = 1;
constexpr int openWebPageResult = 1;
constexpr int checkLaterResult = 2;

// Shows the window in the slot modally. When its modal state ends, the window leaves it and hides,
// then afterClosing gets the result. That comes asynchronously, possibly after the editor, and
// with it the window, has gone: then nothing is left to do.
void showModal (std::unique_ptr<juce::AlertWindow>& slot, std::function<void (int)> afterClosing)
{
    juce::Component::SafePointer<juce::AlertWindow> window (slot.get());
    const auto whenClosed = [window, afterClosing] (int result)
    {
        auto* closed = window.getComponent();
        if (closed == nullptr)
            return;

        closed->exitModalState (result);
        closed->setVisible (false);
        if (afterClosing != nullptr)
            afterClosing (result);
    };

    slot->enterModalState (true, juce::ModalCallbackFunction::create (whenClosed), false);
    slot->grabKeyboardFocus();
}

// The window centres itself over the component it is associated with, inside that component's
// display, each time its layout changes while it is hidden.
void showAboutBox (juce::Component& editor, std::unique_ptr<juce::AlertWindow>& aboutWindow, const AboutText& text)
{
    auto window = std::make_unique<WholeLineAlertWindow> (text.title, juce::String(), juce::MessageBoxIconType::NoIcon,
                                                          &editor);
    window->addButton ("  OK  ", okResult);
    window->setWholeLineMessage (text.message);
    window->fitToWholeLines (editor);
    aboutWindow = std::move (window);
    showModal (aboutWindow, nullptr);
}

void askAboutUpdate (juce::Component& editor,
                     std::unique_ptr<juce::AlertWindow>& aboutWindow,
                     std::unique_ptr<juce::AlertWindow>& updateWindow,
                     const UpdateQuestionText& question,
                     const AboutText& about,
                     const BrowserLauncher& openPage)
{
    updateWindow = std::make_unique<juce::AlertWindow> (question.title, question.message,
                                                        juce::MessageBoxIconType::WarningIcon, &editor);
    updateWindow->addButton (question.openButton, openWebPageResult);
    updateWindow->addButton (question.laterButton, checkLaterResult);

    // The answer comes while the window lives, and so do the editor and its aboutWindow slot.
    showModal (updateWindow,
               [&editor, &aboutWindow, about, openPage] (int result)
               {
                   if (result == openWebPageResult)
                       openPage (makerTopPage());
                   else
                       showAboutBox (editor, aboutWindow, about);
               });
}
} // namespace

void openInDefaultBrowser (const juce::URL& page)
{
    page.launchInDefaultBrowser();
}

void showAboutDialog (juce::Component& editor,
                      std::unique_ptr<juce::AlertWindow>& aboutWindow,
                      std::unique_ptr<juce::AlertWindow>& updateWindow,
                      const Product& product,
                      bool updateAvailable,
                      const BrowserLauncher& openPage)
{
    const auto japanese = prefersJapanese (firstPreferredLanguage());
    const auto about = aboutText (product, japanese);

    if (updateAvailable)
        askAboutUpdate (editor, aboutWindow, updateWindow, updateQuestionText (product, japanese), about, openPage);
    else
        showAboutBox (editor, aboutWindow, about);
}
} // namespace kaver
