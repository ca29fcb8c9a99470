/*
 * Carries a plug-in window from opening to closing: open sizes it, starts the timer and applies
 * the zoom, and each tick then moves parameter values into the controls and on to the screen.
 * Clicks travel the other way, through the window's own buttons first and the binding last. Scale
 * changes from the host and from the zoom menu both pass through setScaleFactor.
 */
#include "PluginWindow.h"

#include "shared/dialogs/AboutDialog.h"

namespace kaver
{
PluginWindow::PluginWindow (EffectProcessor& processorToEdit, ControlTable controls, const Product& productShown,
                            DigitReadout digits)
    : juce::AudioProcessorEditor (processorToEdit),
      binding (processorToEdit, controls),
      readout (digits),
      processor (processorToEdit),
      product (productShown),
      zoom (*this, ZoomSetting::forProduct (productShown.name))
{
}

void PluginWindow::open (int width, int height, int timerIntervalMs)
{
    // The size comes first, since zoom.start covers the bounds the window has at that moment.
    setSize (width, height);
    setResizable (false, false);
    startTimer (timerIntervalMs);
    zoom.start();
}

void PluginWindow::setScaleFactor (float newScale)
{
    juce::AudioProcessorEditor::setScaleFactor (zoom.scaleFor (newScale));
}

PluginWindow::~PluginWindow()
{
    closeDialogs();
}

void PluginWindow::detachLooks()
{
    for (auto* child : getChildren())
        child->setLookAndFeel (nullptr);
}

void PluginWindow::closeDialogs()
{
    aboutWindow.reset();
    updateWindow.reset();
}

void PluginWindow::timerCallback()
{
    binding.pullParameters();
    updateShownValues();

    // A hidden window has taken its values by now; only the badge and the repaints wait.
    if (! isShowing())
        return;
    noticeButton.setVisible (processor.updateAvailable.load());
    whileShowing();
    repaintWhatChanged();
}

void PluginWindow::buttonClicked (juce::Button* button)
{
    if (button == &logoButton || button == &noticeButton)
        showAboutDialog();
    else if (! windowButtonClicked (*button))
        binding.switchClicked (*button);
}

juce::AudioParameterFloat* PluginWindow::getParameterForSlider (juce::Slider* slider)
{
    return binding.parameterForSlider (*slider);
}

void PluginWindow::setNumberDisplay (juce::Graphics& g, int x, int y, bool asInteger, int width, double value)
{
    readout.setNumberDisplay (g, x, y, asInteger, width, value);
}

void PluginWindow::drawNum (juce::Graphics& g, int x, int y, char c)
{
    readout.drawNum (g, x, y, c);
}

void PluginWindow::showAboutDialog()
{
    // The qualifier is needed: without it the name finds this member function, not the free one.
    kaver::showAboutDialog (*this, aboutWindow, updateWindow, product, processor.updateAvailable.load());
}
} // namespace kaver
