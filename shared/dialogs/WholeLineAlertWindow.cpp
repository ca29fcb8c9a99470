/*
 * Measures and paints an alert from a text layout of its own. The title and message are turned
 * into one layout, which fitToWholeLines uses for the window's size and paint builds again for
 * drawing. Both take the same lineWidthLimit, so lines break while painting where they broke while
 * measuring.
 */
#include "WholeLineAlertWindow.h"

#include <cmath>

namespace kaver
{
namespace
{
// JUCE's alert layout: margins around the text, the space the title takes, the narrowest window.
constexpr int edgeGap = 10;
constexpr int textTop = 16;
constexpr int titleHeight = 24;
constexpr int narrowestWidth = 350;
constexpr int gapAboveButtons = 20;
constexpr int gapBetweenButtons = 16;
constexpr float buttonRowProportion = 0.95f;
} // namespace

void WholeLineAlertWindow::setWholeLineMessage (const juce::String& newMessage)
{
    message = newMessage;
    // The base class lays the window out afresh for a changed message, so fitToWholeLines has to
    // come after this.
    setMessage (newMessage);
}

juce::TextLayout WholeLineAlertWindow::layoutWithin (float maxWidth) const
{
    auto& look = getLookAndFeel();
    juce::AttributedString shown;
    shown.append (getName(), look.getAlertWindowTitleFont());
    if (message.isNotEmpty())
        shown.append ("\n\n" + message, look.getAlertWindowMessageFont());
    shown.setColour (findColour (textColourId));
    shown.setJustification (juce::Justification::centredTop);

    juce::TextLayout layout;
    layout.createLayout (shown, maxWidth);
    return layout;
}

void WholeLineAlertWindow::fitToWholeLines (juce::Component& owner)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (owner.getScreenBounds());
    // An alert takes the scale of the window it belongs to (a zoomed or HiDPI plug-in window), so
    // the display holds fewer of its units.
    const auto ownerScale = juce::Component::getApproximateScaleFactorForComponent (&owner);
    // With no display found, a square of 1048576 units stands in, so the text is practically
    // unlimited. An area 1920 pixels wide at scale 2 gives 960 units, widest 672 and a line limit
    // of 632.
    const auto screen = (display != nullptr ? display->userArea : juce::Rectangle<int> (1 << 20, 1 << 20)) / ownerScale;
    const auto widest = static_cast<int> (static_cast<float> (screen.getWidth()) * 0.7f);

    lineWidthLimit = static_cast<float> (widest - edgeGap * 4);
    const auto layout = layoutWithin (lineWidthLimit);
    auto buttonsWidth = 2 * (edgeGap * 2), firstButtonHeight = 0;
    for (int index = 0; index < getNumButtons(); ++index)
    {
        buttonsWidth += gapBetweenButtons + getButton (index)->getWidth();
        if (index == 0)
            firstButtonHeight = getButton (index)->getHeight();
    }

    // Text 300 wide gives 340, raised to 350. The buttons' width is applied last and so wins even
    // over widest.
    const auto width = juce::jmax (buttonsWidth, juce::jmin (widest, juce::jmax (narrowestWidth,
                                                                                 static_cast<int> (layout.getWidth()) + edgeGap * 4)));
    auto height = textTop + titleHeight + static_cast<int> (layout.getHeight());
    if (getNumButtons() > 0)
        height += gapAboveButtons + firstButtonHeight;
    // Sizing comes before placing the buttons, whose positions are taken from the new width and
    // height.
    centreAroundComponent (&owner, width, juce::jmin (screen.getHeight() - 50, height));

    // Starting one gap below zero leaves gaps just between the buttons: widths 100 and 140 make
    // 256, so in a window 350 wide they start at 47 and 163.
    auto rowWidth = -gapBetweenButtons;
    for (int index = 0; index < getNumButtons(); ++index)
        rowWidth += getButton (index)->getWidth() + gapBetweenButtons;
    auto x = (getWidth() - rowWidth) / 2;
    for (int index = 0; index < getNumButtons(); ++index)
    {
        auto* button = getButton (index);
        button->setTopLeftPosition (x, proportionOfHeight (buttonRowProportion) - button->getHeight());
        x += button->getWidth() + gapBetweenButtons;
    }
}

void WholeLineAlertWindow::paint (juce::Graphics& g)
{
    auto layout = layoutWithin (lineWidthLimit);
    getLookAndFeel().drawAlertBox (g, *this, getLocalBounds().reduced (edgeGap), layout);
}
} // namespace kaver
