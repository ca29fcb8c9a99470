/*
 * Drives kaver::showAboutDialog as a click on an editor's logo would, and checks which alert
 * window opens, with which texts, where, and how it ends. The fixture owns what the dialog code
 * works on: the editor, one slot for the about box, one for the update question, and the list of
 * opened pages. A test clicks, answers through a button or a key, and then pumps messages until a
 * slot or the page list changes, since answers take effect through the message queue. The language
 * has to be set before the click.
 */
#include "support/AlertWindowTexts.h"
#include "support/DialogPlacement.h"
#include "support/ScopedLanguage.h"

#include "host/MessagePump.h"
#include "shared/dialogs/AboutDialog.h"
#include "shared/update/MakerSite.h"

#include <gtest/gtest.h>

using kaver::testing::ScopedLanguage;

namespace
{
// Clicks and the windows' modal callbacks arrive as messages: delivers them until done() holds,
// for ten seconds at most.
bool pumpMessagesUntil (const std::function<bool()>& done)
{
    return host::runMessagesUntil (done, 10000);
}

// Delivers what is pending now and whatever that posts in turn.
void pumpPendingMessages()
{
    host::runMessagesFor (100);
}

constexpr kaver::Product halcory { "Halcory", "1.2.1" };

using kaver::testing::AlertWindowTexts;
using kaver::testing::buttonsOf;
using kaver::testing::expectTexts;

// LanguageCase keeps references to these texts, so they live at namespace scope, where they
// outlast the parameterised tests.
const auto englishAbout = kaver::testing::aboutBoxTexts ("Halcory", "1.2.1", false);
const auto japaneseAbout = kaver::testing::aboutBoxTexts ("Halcory", "1.2.1", true);
const auto englishQuestion = kaver::testing::updateQuestionTexts ("Halcory", false);
const auto japaneseQuestion = kaver::testing::updateQuestionTexts ("Halcory", true);

// An empty slot counts as not open, so this can be polled before the window has been made.
bool isOpen (const std::unique_ptr<juce::AlertWindow>& window)
{
    return window != nullptr && window->isVisible() && window->isCurrentlyModal();
}

// A closed window is hidden but still sits in its slot. An empty slot is therefore neither open
// nor closed, and a test waiting for this also proves that the window was not destroyed.
bool isClosed (const std::unique_ptr<juce::AlertWindow>& window)
{
    return window != nullptr && ! window->isVisible() && ! window->isCurrentlyModal();
}

// As the window's peer hands on a key press; AlertWindow's own override is protected.
void pressKey (juce::Component& window, int keyCode)
{
    window.keyPressed (juce::KeyPress (keyCode));
}

// An editor's part in the dialogs: its window's place on the screen, the two window slots,
// destroyed in the editor's order, and a browser that only records what it was asked to open.
class AboutDialogTest : public ::testing::Test
{
protected:
    AboutDialogTest() { editor.setBounds (400, 200, 420, 572); }

    // The windows go first and the queue is drained while the editor and openedPages still exist,
    // because the page callback holds this. Left to the members' own destruction, openedPages
    // would be gone before the windows.
    ~AboutDialogTest() override
    {
        aboutWindow.reset();
        updateWindow.reset();
        pumpPendingMessages();
    }

    void clickLogo (bool updateAvailable)
    {
        // toString (true) keeps a URL's query parameters, so the recorded text can be compared
        // with the whole address.
        kaver::showAboutDialog (editor, aboutWindow, updateWindow, halcory, updateAvailable,
                                [this] (const juce::URL& page) { openedPages.add (page.toString (true)); });
    }

    // Declared before the windows, so it is destroyed after them.
    juce::Component editor;
    std::unique_ptr<juce::AlertWindow> aboutWindow;
    std::unique_ptr<juce::AlertWindow> updateWindow;
    juce::StringArray openedPages;
};

// The two environment values to run under, null for one that is not given, and the texts expected
// from them.
struct LanguageCase
{
    const char* languageVariable;
    const char* langVariable;
    const AlertWindowTexts& about;
    const AlertWindowTexts& question;
};

// GoogleTest finds this by argument-dependent lookup and names the case with it in failure
// messages. The first value that is not null is printed.
void PrintTo (const LanguageCase& c, std::ostream* out)
{
    if (c.languageVariable != nullptr)
        *out << "LANGUAGE=" << c.languageVariable;
    else if (c.langVariable != nullptr)
        *out << "LANG=" << c.langVariable;
    else
        *out << "no language set";
}

class AboutDialogLanguage : public AboutDialogTest, public ::testing::WithParamInterface<LanguageCase>
{
protected:
    // Built after the base fixture and before the test body, so the language is already in place
    // when the body clicks the logo.
    ScopedLanguage language { GetParam().languageVariable, GetParam().langVariable };
};

TEST_P (AboutDialogLanguage, WithoutUpdateShowsTheAboutBoxAtOnce)
{
    clickLogo (false);

    // No messages are pumped before this: the window must be up by the time the click returns.
    ASSERT_TRUE (isOpen (aboutWindow));
    EXPECT_EQ (updateWindow, nullptr);
    expectTexts (*aboutWindow, GetParam().about);
    EXPECT_EQ (aboutWindow->getAlertType(), juce::MessageBoxIconType::NoIcon);

    // Every credit line shows whole: the window is wide enough for the longest one, in whole
    // pixels as JUCE sizes its alerts, with 20 pixels of margin on either side.
    const auto font = aboutWindow->getLookAndFeel().getAlertWindowMessageFont();
    // The width is measured in the font the window itself uses. A longest line of 301.6 pixels is
    // cut to 301, so the window must be at least 341 wide.
    float longestLine = 0;
    for (const auto& line : juce::StringArray::fromLines (GetParam().about.message))
        longestLine = std::max (longestLine, juce::GlyphArrangement::getStringWidth (font, line));
    EXPECT_GE (aboutWindow->getWidth(), static_cast<int> (longestLine) + 40);
}

TEST_P (AboutDialogLanguage, WithAnUpdateAsksFirst)
{
    clickLogo (true);

    ASSERT_TRUE (isOpen (updateWindow));
    EXPECT_EQ (aboutWindow, nullptr);
    expectTexts (*updateWindow, GetParam().question);
    EXPECT_EQ (updateWindow->getAlertType(), juce::MessageBoxIconType::WarningIcon);
}

// Japanese is expected for ja_JP; a language without texts of its own here, and no language at
// all, both expect English.
INSTANTIATE_TEST_SUITE_P (Languages, AboutDialogLanguage,
                          ::testing::Values (LanguageCase { "ja_JP", nullptr, japaneseAbout, japaneseQuestion },
                                             LanguageCase { nullptr, "zh_CN.UTF-8", englishAbout, englishQuestion },
                                             LanguageCase { nullptr, nullptr, englishAbout, englishQuestion }));

enum class Answer
{
    yesButton,
    noButton,
    escapeKey
};

struct AnswerCase
{
    Answer answer;
    bool opensTopPage;
};

// The names are indexed by the enumerator's value, so they must keep the order of Answer.
void PrintTo (const AnswerCase& c, std::ostream* out)
{
    const char* names[] { "yes button", "no button", "escape key" };
    *out << names[static_cast<int> (c.answer)];
}

class UpdateQuestionAnswer : public AboutDialogTest, public ::testing::WithParamInterface<AnswerCase>
{
protected:
    // Fixed to English because the about box is compared with englishAbout below.
    ScopedLanguage english { nullptr, "en_GB.UTF-8" };
};

TEST_P (UpdateQuestionAnswer, OpensTheTopPageOrGoesOnToTheAboutBox)
{
    clickLogo (true);
    ASSERT_TRUE (isOpen (updateWindow));

    switch (GetParam().answer)
    {
        // The question's buttons are taken by position: 0 is yes, 1 is no. triggerClick only posts
        // the click, so nothing has happened yet when it returns.
        case Answer::yesButton: buttonsOf (*updateWindow)[0]->triggerClick(); break;
        case Answer::noButton: buttonsOf (*updateWindow)[1]->triggerClick(); break;
        case Answer::escapeKey: pressKey (*updateWindow, juce::KeyPress::escapeKey); break;
    }
    // Waits for either outcome, so a wrong one fails at the checks below instead of running into
    // the time limit. The extra pumping then lets a second, unwanted outcome arrive as well.
    ASSERT_TRUE (pumpMessagesUntil ([this] { return ! openedPages.isEmpty() || aboutWindow != nullptr; }));
    pumpPendingMessages();

    EXPECT_TRUE (isClosed (updateWindow));
    if (GetParam().opensTopPage)
    {
        // Compares the whole list, so opening the page twice would fail too.
        EXPECT_EQ (openedPages, juce::StringArray (kaver::makerTopPage().toString (true)));
        EXPECT_EQ (aboutWindow, nullptr);
    }
    else
    {
        EXPECT_TRUE (openedPages.isEmpty());
        ASSERT_TRUE (isOpen (aboutWindow));
        expectTexts (*aboutWindow, englishAbout);
    }
}

INSTANTIATE_TEST_SUITE_P (Answers, UpdateQuestionAnswer,
                          ::testing::Values (AnswerCase { Answer::yesButton, true },
                                             AnswerCase { Answer::noButton, false },
                                             AnswerCase { Answer::escapeKey, false }));

TEST_F (AboutDialogTest, TheAboutBoxAfterTheQuestionHasTheTextsOfTheClick)
{
    {
        // The Japanese setting ends with this block, before the question is answered. An about box
        // that looked up the language when it opens would come out in English.
        ScopedLanguage japanese { "ja_JP", nullptr };
        clickLogo (true);
    }
    ScopedLanguage english { nullptr, "en_US.UTF-8" };
    buttonsOf (*updateWindow)[1]->triggerClick();

    ASSERT_TRUE (pumpMessagesUntil ([this] { return isOpen (aboutWindow); }));
    expectTexts (*aboutWindow, japaneseAbout);
}

TEST_F (AboutDialogTest, TheAboutBoxClosesWithOkReturnOrEscape)
{
    ScopedLanguage english { nullptr, nullptr };
    const std::function<void (juce::AlertWindow&)> closers[] {
        [] (juce::AlertWindow& window) { buttonsOf (window)[0]->triggerClick(); },
        [] (juce::AlertWindow& window) { pressKey (window, juce::KeyPress::returnKey); },
        [] (juce::AlertWindow& window) { pressKey (window, juce::KeyPress::escapeKey); },
    };

    // From the second round on, the slot still holds the closed window of the round before, so the
    // check for an open window shows that the click put up a usable one.
    for (const auto& close : closers)
    {
        clickLogo (false);
        ASSERT_TRUE (isOpen (aboutWindow));
        close (*aboutWindow);
        EXPECT_TRUE (pumpMessagesUntil ([this] { return isClosed (aboutWindow); }));
    }
}

TEST_F (AboutDialogTest, EachClickReplacesTheWindowInItsSlot)
{
    clickLogo (true);
    // A SafePointer turns null when its component is deleted. A plain pointer could not tell the
    // windows apart if the new one were allocated at the old one's address.
    juce::Component::SafePointer<juce::AlertWindow> firstQuestion (updateWindow.get());
    pressKey (*updateWindow, juce::KeyPress::escapeKey);
    ASSERT_TRUE (pumpMessagesUntil ([this] { return isOpen (aboutWindow); }));
    juce::Component::SafePointer<juce::AlertWindow> firstAbout (aboutWindow.get());
    pressKey (*aboutWindow, juce::KeyPress::escapeKey);
    ASSERT_TRUE (pumpMessagesUntil ([this] { return isClosed (aboutWindow); }));

    clickLogo (true);
    // The answered question lived on, hidden, until this second click replaced it.
    EXPECT_EQ (firstQuestion, nullptr);
    EXPECT_TRUE (isOpen (updateWindow));
    EXPECT_NE (firstAbout, nullptr) << "the about box stays until the next about box";

    pressKey (*updateWindow, juce::KeyPress::escapeKey);
    ASSERT_TRUE (pumpMessagesUntil ([this] { return isOpen (aboutWindow); }));
    EXPECT_EQ (firstAbout, nullptr);
}

TEST_F (AboutDialogTest, EveryWindowOpensCentredOverTheEditor)
{
    ScopedLanguage english { nullptr, nullptr };
    const auto expectCentred = [this] (const juce::AlertWindow& window)
    { EXPECT_TRUE (kaver::testing::centredOver (editor, window)) << window.getName(); };

    clickLogo (false);
    ASSERT_TRUE (isOpen (aboutWindow));
    expectCentred (*aboutWindow);
    pressKey (*aboutWindow, juce::KeyPress::escapeKey);
    ASSERT_TRUE (pumpMessagesUntil ([this] { return isClosed (aboutWindow); }));

    // The editor's centre moves from (610, 486) to (360, 386), so a position remembered from the
    // first click would fail.
    editor.setTopLeftPosition (150, 100); // moved since
    clickLogo (true);
    ASSERT_TRUE (isOpen (updateWindow));
    expectCentred (*updateWindow);
    buttonsOf (*updateWindow)[1]->triggerClick();
    ASSERT_TRUE (pumpMessagesUntil ([this] { return isOpen (aboutWindow); }));
    expectCentred (*aboutWindow);
}

TEST_F (AboutDialogTest, OverAnEditorHangingOffTheDisplayTheWindowStaysOnIt)
{
    const auto display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    // Only the editor's top left 100 by 100 pixels stay on the display. Its centre lies 110 pixels
    // beyond the right edge and 186 below the bottom, so a window merely centred there would leave
    // the display.
    editor.setTopLeftPosition (display.getRight() - 100, display.getBottom() - 100);

    clickLogo (false);
    ASSERT_TRUE (isOpen (aboutWindow));
    EXPECT_TRUE (display.contains (aboutWindow->getScreenBounds())) << aboutWindow->getScreenBounds().toString();
}

// A plug-in window at 200 % (a HiDPI host, or the user's zoom) gets its dialogs at 200 % too:
// drawn at the screen's resolution, twice as large on it, and centred over the window there.
TEST_F (AboutDialogTest, OverAZoomedEditorTheWindowIsDrawnAtItsScale)
{
    ScopedLanguage english { nullptr, nullptr };
    juce::Component hostWindow;
    hostWindow.setBounds (100, 80, 840, 1144);
    // The editor keeps its unscaled 420 by 572; the transform doubles that to the host window's
    // 840 by 1144.
    editor.setBounds (0, 0, 420, 572);
    editor.setTransform (juce::AffineTransform::scale (2.0f));
    hostWindow.addAndMakeVisible (editor);
    hostWindow.addToDesktop (0);
    hostWindow.setVisible (true);

    clickLogo (false);
    ASSERT_TRUE (isOpen (aboutWindow));
    auto* peer = aboutWindow->getPeer();
    ASSERT_NE (peer, nullptr);
    // The component keeps its own units while its peer has the size on the screen: a 300 wide
    // window needs a 600 wide peer.
    EXPECT_EQ (peer->getBounds().getWidth(), 2 * aboutWindow->getWidth());
    EXPECT_TRUE (kaver::testing::centredOver (editor, *aboutWindow));
    hostWindow.removeChildComponent (&editor);
}

// The host may close the plug-in's window while a dialog is up: the editor then destroys both
// windows, and their ending must neither open a page nor make a window for a slot that is gone.
TEST_F (AboutDialogTest, ClosingTheEditorDuringTheQuestionEndsEverything)
{
    clickLogo (true);
    ASSERT_TRUE (isOpen (updateWindow));

    aboutWindow.reset();
    updateWindow.reset();
    // Delivers whatever the destroyed windows' ending has posted; a late callback would show up in
    // the page list or the about slot.
    pumpPendingMessages();

    EXPECT_TRUE (openedPages.isEmpty());
    EXPECT_EQ (aboutWindow, nullptr);
}
} // namespace
