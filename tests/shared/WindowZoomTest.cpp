// A window's scale: the host's where it states one, otherwise the user's zoom, chosen from the
// right-click menu and kept for the next window.
#include "shared/gui/WindowZoom.h"
#include "support/BareProcessor.h"
#include "support/PeerMouse.h"
#include "support/ScopedConfigurationFolder.h"

#include "host/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
// A window of 200 x 100 with one button, zoomed as the plug-ins' windows are.
class ZoomedEditor : public juce::AudioProcessorEditor
{
public:
    explicit ZoomedEditor (juce::AudioProcessor& processorToEdit)
        : juce::AudioProcessorEditor (processorToEdit), zoom (*this, kaver::ZoomSetting::forProduct ("Silent"))
    {
        addAndMakeVisible (button);
        button.setBounds (20, 20, 60, 30);
        button.setClickingTogglesState (true);
        setSize (200, 100);
        zoom.start();
    }

    void setScaleFactor (float newScale) override
    {
        juce::AudioProcessorEditor::setScaleFactor (zoom.scaleFor (newScale));
    }

    float scale() const { return getTransform().mat00; }

    juce::TextButton button{"switch"};
    kaver::WindowZoom zoom;
};

// Closes every open menu and lets the message loop finish closing them; true if one was open.
bool closeMenus()
{
    const auto wasOpen = juce::PopupMenu::dismissAllActiveMenus();
    host::runMessagesUntil ([] { return ! juce::PopupMenu::dismissAllActiveMenus(); }, 5000);
    return wasOpen;
}

// The zoom menu open on the desktop, or null.
juce::Component* openMenu()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window != nullptr && window->isShowing() && window->getNumChildComponents() > 0
                                                     && dynamic_cast<juce::AudioProcessorEditor*> (window) == nullptr)
            for (auto* item : window->getChildren())
                if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == "Zoom:")
                    return window;
    return nullptr;
}

// The menu's item of this text, by what it tells assistive technology, as a reader would find it.
juce::Component* menuItem (juce::Component& menu, const juce::String& text)
{
    for (auto* item : menu.getChildren())
        if (auto* handler = item->getAccessibilityHandler(); handler != nullptr && handler->getTitle() == text)
            return item;
    return nullptr;
}

class WindowZoomOf : public ::testing::Test
{
protected:
    kaver::testing::ScopedConfigurationFolder configuration;
    testing_support::BareProcessor processor;
};

// The editor in a host's window on the desktop, the menu opened by a right-click and one of its
// items clicked, all through the windows' peers.
class ZoomMenuOf : public WindowZoomOf
{
protected:
    ZoomMenuOf()
    {
        window.addAndMakeVisible (editor);
        window.setSize (400, 200);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    // Opens the menu and clicks the item of this text; false where there was none to click.
    ::testing::AssertionResult clickInTheMenu (const juce::String& text)
    {
        kaver::testing::PeerMouse mouse{window};
        mouse.rightClick (window.getLocalPoint (&editor, juce::Point<float>{150, 70}));
        juce::Component* menu = nullptr;
        if (! host::runMessagesUntil ([&] { return (menu = openMenu()) != nullptr; }, 5000))
            return ::testing::AssertionFailure() << "no menu opened";
        // A menu takes no click in its first moments, which belong to the press that opened it.
        host::runMessagesFor (400);
        auto* item = menuItem (*menu, text);
        if (item == nullptr)
        {
            closeMenus();
            return ::testing::AssertionFailure() << "no item " << text;
        }
        kaver::testing::PeerMouse onTheMenu{*menu};
        const auto centre = menu->getLocalPoint (item, item->getLocalBounds().getCentre().toFloat());
        onTheMenu.drag (centre);
        onTheMenu.click (centre);
        if (! host::runMessagesUntil ([] { return openMenu() == nullptr; }, 5000))
            return ::testing::AssertionFailure() << "the menu stayed open";
        host::runMessagesFor (50);
        return ::testing::AssertionSuccess();
    }

    ZoomedEditor editor{processor};
    juce::Component window;
};
} // namespace

TEST_F (WindowZoomOf, AChosenZoomSizesTheWindowAndTheNextOneOpensAtIt)
{
    {
        ZoomedEditor first (processor);
        EXPECT_EQ (first.scale(), 1.0f) << "nothing kept yet";
        first.zoom.choose (1.5f);
        EXPECT_EQ (first.scale(), 1.5f);
        EXPECT_EQ (first.getScreenBounds().getWidth(), 300);
    }
    EXPECT_EQ (configuration.zoomFileOf ("Silent").loadFileAsString().trim(), "1.5");

    ZoomedEditor next (processor);
    EXPECT_EQ (next.scale(), 1.5f);
}

TEST_F (WindowZoomOf, AScaleTheHostStatesWinsAndTakesTheMenuAway)
{
    ASSERT_TRUE (kaver::ZoomSetting::forProduct ("Silent").write (1.25f));
    ZoomedEditor editor (processor);
    EXPECT_EQ (editor.scale(), 1.25f);
    EXPECT_TRUE (editor.zoom.offersMenu());

    editor.setScaleFactor (2.0f);
    EXPECT_EQ (editor.scale(), 2.0f);
    EXPECT_FALSE (editor.zoom.offersMenu());

    editor.setScaleFactor (1.0f); // a host on an ordinary display again
    EXPECT_EQ (editor.scale(), 1.25f);
    EXPECT_TRUE (editor.zoom.offersMenu());
}

TEST_F (WindowZoomOf, TheMenuListsTheZoomsWithTheCurrentOneTicked)
{
    ASSERT_TRUE (kaver::ZoomSetting::forProduct ("Silent").write (2.0f));
    ZoomedEditor editor (processor);

    juce::StringArray texts, ticked;
    const auto menu = editor.zoom.menu();
    for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
    {
        const auto& entry = item.getItem();
        texts.add (entry.isSectionHeader ? "[" + entry.text + "]" : entry.text);
        if (entry.isTicked)
            ticked.add (entry.text);
    }
    EXPECT_EQ (texts.joinIntoString ("|"), "[Zoom:]|100 %|125 %|150 %|200 %");
    EXPECT_EQ (ticked.joinIntoString ("|"), "200 %");
}

// Through the window's peer as the windowing system delivers clicks: the right button opens the
// menu and leaves the control under it alone, the left button reaches the control as before; with
// a host-stated scale the right button reaches the control too, as it did before zooming existed.
TEST_F (WindowZoomOf, OnlyTheRightButtonOpensTheMenuAndOnlyWhereTheHostStatesNoScale)
{
    // In a host's window, as plug-in windows are.
    ZoomedEditor editor (processor);
    juce::Component window;
    window.addAndMakeVisible (editor);
    window.setSize (400, 200);
    window.addToDesktop (0);
    window.setVisible (true);
    kaver::testing::PeerMouse mouse{window};
    const auto onTheButton = [&] { return window.getLocalPoint (&editor, juce::Point<float>{50, 35}); };

    mouse.rightClick (onTheButton());
    EXPECT_TRUE (closeMenus()) << "the zoom menu opened";
    EXPECT_FALSE (editor.button.getToggleState());

    mouse.pause();
    mouse.click (onTheButton());
    EXPECT_FALSE (closeMenus());
    EXPECT_TRUE (editor.button.getToggleState());

    editor.setScaleFactor (2.0f);
    mouse.pause();
    mouse.rightClick (onTheButton());
    EXPECT_FALSE (closeMenus());
    EXPECT_FALSE (editor.button.getToggleState()) << "the right button clicks the control as before";
}

TEST_F (ZoomMenuOf, EachItemClickedZoomsTheWindowToItsScaleAndKeepsIt)
{
    for (const auto& zoom : { kaver::zoomChoices[2], kaver::zoomChoices[3], kaver::zoomChoices[1], kaver::zoomChoices[0] })
    {
        ASSERT_TRUE (clickInTheMenu (zoom.text));
        EXPECT_EQ (editor.scale(), zoom.scale) << zoom.text;
        EXPECT_EQ (kaver::ZoomSetting::forProduct ("Silent").read(), zoom.scale) << zoom.text;
    }
}

// A zoom that cannot be kept (here the plug-ins' folder is taken by a file) still zooms the open
// window, and the menu says it is for this window only rather than ticking it as if it were kept.
TEST_F (ZoomMenuOf, AZoomThatCannotBeKeptZoomsThisWindowAndTheMenuSaysSo)
{
    ASSERT_TRUE (configuration.zoomFileOf ("Silent").getParentDirectory().replaceWithText ("not a folder"));
    ASSERT_TRUE (clickInTheMenu ("150 %"));
    EXPECT_EQ (editor.scale(), 1.5f);

    juce::StringArray shown;
    const auto menu = editor.zoom.menu();
    for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
        if (! item.getItem().isSeparator)
            shown.add (item.getItem().text + (item.getItem().isTicked ? " (ticked)" : "")
                       + (item.getItem().isEnabled ? "" : " (disabled)"));
    EXPECT_EQ (shown.joinIntoString ("|"), juce::String ("Zoom:|100 %|125 %|150 % (ticked)|200 %|")
                                               + kaver::WindowZoom::notKeptText + " (disabled)");
    ASSERT_TRUE (configuration.zoomFileOf ("Silent").getParentDirectory().deleteFile());
    ASSERT_TRUE (clickInTheMenu ("200 %"));
    EXPECT_EQ (editor.zoom.menu().getNumItems(), 5) << "kept again: the note goes";
}
