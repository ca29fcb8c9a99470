#include "PluginEditor.h"

#include "EditorLayout.h"
#include "Pictures.h"
#include "halcory/Product.h"
#include "shared/Parameters.h"
#include "shared/dialogs/AboutDialog.h"
#include "shared/gui/FineAdjustSlider.h"
#include "shared/gui/ParameterBinding.h"
#include "shared/platform/LanguageTypeface.h"

#include <algorithm>

namespace halcory
{
namespace
{
constexpr double lampDecayPerPaint = 0.35;

// Pulled on every tick, the read-outs span 0 ... 24 dB, 0 ... 100 % and -12 ... +3 dB.
constexpr double preAmpRangeDb = 24;
constexpr double noiseSensPercent = 100;
constexpr double outputRangeDb = 15;
constexpr double outputMinimumDb = -12;

juce::String parameterIdOf (const juce::AudioProcessorParameter& parameter)
{
    if (const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (&parameter))
        return withId->getParameterID();
    return {};
}

// A lamp lit by this block's flag shows fully; one no longer fed fades by a step per paint, so
// it shows at 1, 0.65, 0.30 and then 0.
float lampOpacityForPaint (double& level, bool lit)
{
    if (lit)
        level = 1.0;
    const auto opacity = static_cast<float> (level);
    level = std::max (0.0, level - lampDecayPerPaint);
    return opacity;
}

void showParameterError (const juce::String& parameterId)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, "ParamError",
                                            "paramID : " + parameterId);
}
} // namespace

HalcoryAudioProcessorEditor::HalcoryAudioProcessorEditor (HalcoryAudioProcessor& processorToEdit)
    : juce::AudioProcessorEditor (processorToEdit),
      audioProcessor (processorToEdit),
      readout (kaver::DigitReadout::digitsOnly (&halcory::pictures::digitStrip))
{
    kaver::applyLanguageTypeface();

    for (auto* parameter : audioProcessor.getParameters())
    {
        const auto parameterId = parameterIdOf (*parameter);
        const auto name = parameter->getName (kaver::binding::maxNameLength);
        if (dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr)
        {
            if (! createSlider (parameterId, name))
                showParameterError (parameterId);
        }
        else if (dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr)
        {
            if (! createSwitch (parameterId, name))
                showParameterError (parameterId);
        }
    }

    setUpImageButton (logoButton);
    logoButton.setComponentID ("logo");
    logoButton.setToggleState (true, juce::dontSendNotification);

    addAndMakeVisible (autoDetectButton);
    autoDetectButton.setComponentID ("autoDetect");
    autoDetectButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    autoDetectButton.addListener (this);
    autoDetectButton.setWantsKeyboardFocus (false);

    setUpImageButton (noticeButton);
    noticeButton.setComponentID ("notice");
    noticeButton.setLookAndFeel (&noticeLook);
    noticeButton.setToggleState (true, juce::dontSendNotification);
    noticeButton.setVisible (false);

    setSize (halcory::layout::windowWidth, halcory::layout::windowHeight);
    startTimer (halcory::layout::timerIntervalMs);
}

HalcoryAudioProcessorEditor::~HalcoryAudioProcessorEditor()
{
    stopTimer();
    for (auto* control : getChildren())
        control->setLookAndFeel (nullptr);
    aboutWindow.reset();
    updateWindow.reset();
}

bool HalcoryAudioProcessorEditor::createSlider (const juce::String& parameterId, const juce::String& name)
{
    struct Slot
    {
        const halcory::layout::SliderControl& control;
        std::unique_ptr<juce::Slider>& slider;
        juce::LookAndFeel& look;
    };
    const Slot slots[] = { { halcory::layout::outputFader, mainSlider, mainLook },
                           { halcory::layout::preAmpKnob, ampSlider, ampLook },
                           { halcory::layout::ratioKnob, ratioSlider, ratioLook },
                           { halcory::layout::noiseSensKnob, sensSlider, sensLook } };
    for (const auto& slot : slots)
        if (parameterId == slot.control.parameterId)
        {
            slot.slider = makeSlider (slot.control, name, slot.look);
            return true;
        }
    return false;
}

bool HalcoryAudioProcessorEditor::createSwitch (const juce::String& parameterId, const juce::String& name)
{
    if (parameterId == halcory::layout::powerSwitch.parameterId)
        enableButton = makeSwitch (halcory::layout::powerSwitch, name, enableLook);
    else if (parameterId == halcory::layout::muteKey.parameterId)
        muteButton = makeSwitch (halcory::layout::muteKey, name, muteLook);
    else
        return false;
    return true;
}

std::unique_ptr<juce::Slider> HalcoryAudioProcessorEditor::makeSlider (const halcory::layout::SliderControl& control,
                                                                       const juce::String& name,
                                                                       juce::LookAndFeel& look)
{
    auto slider = std::make_unique<kaver::FineAdjustSlider> (name);
    addAndMakeVisible (*slider);
    slider->setSliderStyle (control.style);
    slider->addListener (this);
    slider->setRange (0.0, 1.0, 0.001);
    slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider->setMouseDragSensitivity (control.dragPixelsForFullRange);
    slider->setDoubleClickReturnValue (true, static_cast<double> (control.doubleClickValue));
    // Relative drags everywhere: a click on the fader does not make it jump.
    slider->setSliderSnapsToMousePosition (false);
    slider->setLookAndFeel (&look);
    return slider;
}

std::unique_ptr<juce::ToggleButton> HalcoryAudioProcessorEditor::makeSwitch (
    const halcory::layout::SwitchControl& control, const juce::String& name, juce::LookAndFeel& look)
{
    auto button = std::make_unique<juce::ToggleButton>();
    button->setName (name);
    addAndMakeVisible (*button);
    button->setToggleState (control.initiallyOn, juce::dontSendNotification);
    button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button->addListener (this);
    button->setLookAndFeel (&look);
    button->setWantsKeyboardFocus (false);
    return button;
}

void HalcoryAudioProcessorEditor::setUpImageButton (juce::ImageButton& button)
{
    addAndMakeVisible (button);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button.addListener (this);
    const auto logo = halcory::pictures::logo();
    button.setImages (false, false, false, logo, 1.0f, juce::Colours::transparentBlack, logo, 1.0f,
                      juce::Colours::transparentBlack, logo, 1.0f, juce::Colours::transparentBlack);
    button.setWantsKeyboardFocus (false);
}

void HalcoryAudioProcessorEditor::resized()
{
    const auto place = [] (juce::Component* control, juce::Rectangle<int> bounds)
    {
        if (control != nullptr)
            control->setBounds (bounds);
    };
    place (mainSlider.get(), halcory::layout::outputFader.bounds);
    place (ampSlider.get(), halcory::layout::preAmpKnob.bounds);
    place (sensSlider.get(), halcory::layout::noiseSensKnob.bounds);
    place (ratioSlider.get(), halcory::layout::ratioKnob.bounds);

    // The power switch shows one frame of its two-frame strip.
    const auto powerStrip = halcory::pictures::powerSwitchStrip();
    place (enableButton.get(), { halcory::layout::powerSwitchPosition.x, halcory::layout::powerSwitchPosition.y,
                                 powerStrip.getWidth(), powerStrip.getHeight() / 2 });
    place (muteButton.get(), halcory::layout::muteKeyBounds);

    const auto logo = halcory::pictures::logo();
    logoButton.setBounds (halcory::layout::logoPosition.x, halcory::layout::logoPosition.y, logo.getWidth(),
                          logo.getHeight());
    autoDetectButton.setBounds (halcory::layout::autoDetectKeyBounds);
    noticeButton.setBounds (halcory::layout::noticeBadgeBounds);
}

void HalcoryAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.fillAll (juce::Colours::darkgrey);
    g.setOpacity (1.0f);

    const bool on = enableButton != nullptr && enableButton->getToggleState();
    const auto background = on ? halcory::pictures::backgroundOn() : halcory::pictures::backgroundOff();
    g.drawImage (background, 0, 0, halcory::layout::windowWidth, halcory::layout::windowHeight, 0, 0,
                 background.getWidth(), background.getHeight());

    // The key is drawn held whether or not the plug-in is on.
    if (autoDetectButton.getState() == juce::Button::buttonDown)
        g.drawImageAt (halcory::pictures::autoDetectKeyPressed(), halcory::layout::autoDetectKeyBounds.getX(),
                       halcory::layout::autoDetectKeyBounds.getY());

    if (! on)
        return;

    paintReadouts (g);
    paintLamps (g);
}

void HalcoryAudioProcessorEditor::paintReadouts (juce::Graphics& g)
{
    const auto show = [this, &g] (const halcory::layout::Readout& place, double value)
    { setNumberDisplay (g, place.x, place.y, place.asInteger, place.widthCells, value); };
    show (halcory::layout::preAmpReadout, ampDisplayValue);
    show (halcory::layout::noiseSensReadout, sensDisplayValue);
    show (halcory::layout::outputReadout, outputDisplayValue);

    // The digit strip has no sign: OUTPUT's sign is a picture of its own, and none where the
    // read-out shows 0.0 (the fader's 0.8 gives 1.8e-7 dB).
    const auto sign = readout.shownSign (halcory::layout::outputReadout.asInteger, outputDisplayValue);
    if (sign > 0)
        g.drawImageAt (halcory::pictures::outputPlusSign(), halcory::layout::outputPlusPosition.x,
                       halcory::layout::outputPlusPosition.y);
    else if (sign < 0)
        g.drawImageAt (halcory::pictures::outputMinusSign(), halcory::layout::outputMinusPosition.x,
                       halcory::layout::outputMinusPosition.y);
}

void HalcoryAudioProcessorEditor::paintLamps (juce::Graphics& g)
{
    const bool voice = audioProcessor.dsp.signalDetected.load (std::memory_order_relaxed);
    g.setOpacity (lampOpacityForPaint (signalLampLevel, voice));
    g.drawImageAt (halcory::pictures::signalLedsLit(), halcory::layout::signalLedsPosition.x,
                   halcory::layout::signalLedsPosition.y);

    const bool peak = audioProcessor.preAmpPeak.load (std::memory_order_relaxed);
    g.setOpacity (lampOpacityForPaint (peakLampLevel, peak));
    g.drawImageAt (halcory::pictures::peakLamp(), halcory::layout::peakLampPosition.x,
                   halcory::layout::peakLampPosition.y);
    g.setOpacity (1.0f);
}

void HalcoryAudioProcessorEditor::setNumberDisplay (juce::Graphics& g, int x, int y, bool asInteger, int width,
                                                    double value)
{
    readout.setNumberDisplay (g, x, y, asInteger, width, value);
}

void HalcoryAudioProcessorEditor::drawNum (juce::Graphics& g, int x, int y, char c)
{
    readout.drawNum (g, x, y, c);
}

void HalcoryAudioProcessorEditor::timerCallback()
{
    const auto pull = [] (juce::Slider* slider, float value)
    {
        if (slider != nullptr)
            slider->setValue (static_cast<double> (value), juce::dontSendNotification);
    };

    if (enableButton != nullptr)
        enableButton->setToggleState (kaver::isOn (*audioProcessor.enableParameter), juce::dontSendNotification);
    pull (mainSlider.get(), audioProcessor.mainParameter->get());
    pull (ampSlider.get(), audioProcessor.ampParameter->get());
    pull (ratioSlider.get(), audioProcessor.ratioParameter->get());
    pull (sensSlider.get(), audioProcessor.sensParameter->get());
    if (muteButton != nullptr)
        muteButton->setToggleState (kaver::isOn (*audioProcessor.muteParameter), juce::dontSendNotification);

    ampDisplayValue = static_cast<double> (audioProcessor.ampParameter->get()) * preAmpRangeDb;
    sensDisplayValue = static_cast<double> (audioProcessor.sensParameter->get()) * noiseSensPercent;
    outputDisplayValue = static_cast<double> (audioProcessor.mainParameter->get()) * outputRangeDb + outputMinimumDb;

    if (! isShowing())
        return;
    noticeButton.setVisible (audioProcessor.updateAvailable.load());
    repaint();
}

juce::AudioParameterFloat* HalcoryAudioProcessorEditor::getParameterForSlider (juce::Slider* slider)
{
    return dynamic_cast<juce::AudioParameterFloat*> (
        kaver::binding::findParameterNamed (audioProcessor, slider->getName()));
}

bool HalcoryAudioProcessorEditor::isBoundSlider (const juce::Slider* slider) const noexcept
{
    return slider != nullptr
        && (slider == mainSlider.get() || slider == ampSlider.get() || slider == sensSlider.get()
            || slider == ratioSlider.get());
}

void HalcoryAudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    if (auto* parameter = getParameterForSlider (slider))
        parameter->beginChangeGesture();
}

void HalcoryAudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    if (auto* parameter = getParameterForSlider (slider))
        parameter->endChangeGesture();
}

void HalcoryAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    if (auto* parameter = getParameterForSlider (slider); parameter != nullptr && isBoundSlider (slider))
        kaver::binding::sendSliderValue (*parameter, slider->getValue());
}

void HalcoryAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == &logoButton || button == &noticeButton)
    {
        showAboutDialog();
        return;
    }

    if (button == &autoDetectButton)
    {
        // The audio thread measures at its next sample; "dbSens" and the knob follow on later ticks.
        audioProcessor.dsp.autoDetectRequested.store (true, std::memory_order_relaxed);
        return;
    }

    // A toggle has already flipped itself; the host hears of it only if the parameter differs.
    auto* parameter = dynamic_cast<juce::AudioParameterBool*> (
        kaver::binding::findParameterNamed (audioProcessor, button->getName()));
    if (parameter != nullptr && (button == enableButton.get() || button == muteButton.get()))
        kaver::binding::sendSwitchState (*parameter, button->getToggleState());
}

void HalcoryAudioProcessorEditor::showAboutDialog()
{
    kaver::showAboutDialog (*this, aboutWindow, updateWindow, halcory::product, audioProcessor.updateAvailable.load());
}
} // namespace halcory
