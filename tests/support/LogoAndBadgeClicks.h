#pragma once

#include "support/AlertWindowTexts.h"
#include "support/DialogPlacement.h"
#include "support/HeldMakerSite.h"
#include "support/PeerMouse.h"
#include "support/ScopedLanguage.h"

#include "host/MessagePump.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace kaver::testing
{
// Where a window's logo and its update badge are clicked, in the window's coordinates: inside
// each, away from everything lying over it.
struct LogoAndBadge
{
    juce::Point<float> logo, badge;
};

namespace detail
{
inline juce::AlertWindow* modalDialog()
{
    auto& modal = *juce::ModalComponentManager::getInstance();
    return modal.getNumModalComponents() == 1 ? dynamic_cast<juce::AlertWindow*> (modal.getModalComponent (0))
                                              : nullptr;
}

inline bool noModalDialog()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0;
}

constexpr int generousWaitMs = 10000;

// The dialog that the click opened, checked (its texts, and its place: centred over the editor),
// then closed as a user would: the about box with Escape, the update question with its second
// button, which leads on to the about box.
inline void expectDialogs (const juce::Component& editor, const AlertWindowTexts* question,
                           const AlertWindowTexts& about)
{
    if (question != nullptr)
    {
        auto* asked = modalDialog();
        ASSERT_NE (asked, nullptr) << "no dialog opened";
        expectTexts (*asked, *question);
        EXPECT_TRUE (centredOver (editor, *asked));
        buttonsOf (*asked)[1]->triggerClick();
        ASSERT_TRUE (host::runMessagesUntil ([asked] { return modalDialog() != nullptr && modalDialog() != asked; },
                                             generousWaitMs));
    }

    auto* box = modalDialog();
    ASSERT_NE (box, nullptr) << "no about box opened";
    expectTexts (*box, about);
    EXPECT_TRUE (centredOver (editor, *box));
    static_cast<juce::Component*> (box)->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (host::runMessagesUntil (noModalDialog, generousWaitMs));
}
} // namespace detail

// Opens the processor's window on the display and clicks its logo and its badge through the
// window's peer, in English and in Japanese: the logo opens the product's about box, or first the
// update question while a newer version exists, as the badge does once it shows. Every dialog
// opens centred over the window.
template <typename Processor>
void expectLogoAndBadgeOpenTheDialogs (const char* productName, const char* version, LogoAndBadge where)
{
    for (const bool japanese : { false, true })
    {
        SCOPED_TRACE (japanese ? "Japanese" : "English");
        const ScopedLanguage language (japanese ? "ja_JP" : nullptr, japanese ? nullptr : "en_US.UTF-8");
        const auto about = aboutBoxTexts (productName, version, japanese);
        const auto question = updateQuestionTexts (productName, japanese);

        HeldMakerSite makerSite;
        {
            Processor processor { makerSite.origin() };
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
            editor->addToDesktop (0);
            // Away from the display's corner, where a dialog is kept inside the display.
            editor->setTopLeftPosition (400, 150);
            editor->setVisible (true);
            ASSERT_TRUE (host::runMessagesUntil ([&editor] { return editor->isShowing(); }, detail::generousWaitMs));
            PeerMouse mouse (*editor);

            mouse.click (where.logo);
            detail::expectDialogs (*editor, nullptr, about);

            processor.updateAvailable = true;
            ASSERT_TRUE (host::runMessagesUntil (
                [&editor] { return editor->findChildWithID ("notice")->isVisible(); }, detail::generousWaitMs));
            const std::pair<const char*, juce::Point<float>> controls[] { { "logo", where.logo },
                                                                          { "badge", where.badge } };
            for (const auto& [control, point] : controls)
            {
                SCOPED_TRACE (control);
                mouse.pause();
                mouse.click (point);
                detail::expectDialogs (*editor, &question, about);
            }
            editor.reset();
            makerSite.answer();
        }
    }
    // A Japanese window names a typeface for the whole process: back to JUCE's own for what follows.
    juce::Desktop::getInstance().getDefaultLookAndFeel().setDefaultSansSerifTypefaceName ({});
}
} // namespace kaver::testing
