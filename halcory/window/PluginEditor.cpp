/*
 * Builds Halcory's window and draws its panel from pictures. The constructor binds sliders and
 * switches to the controls they stand for, resized() places them, and paint() lays read-outs and
 * lamps over a background chosen by the power switch. updateShownValues() copies the parameters
 * into display values, which repaintWhatChanged() compares with the last snapshot to invalidate
 * either the whole window or just the lamp areas. The lamps carry state from paint to paint:
 * drawing one also moves its fade on by a step.
 */
#include "PluginEditor.h"

#include "EditorLayout.h"
#include "Pictures.h"
#include "halcory/Controls.h"
#include "halcory/Product.h"
#include "shared/platform/LanguageTypeface.h"

#include <algorithm>

namespace halcory
{
namespace
{
constexpr double lampDecayPerPaint = 0.35;

// A lamp lit by this block's flag shows fully; one no longer fed fades by a step per paint, so
// it shows at 1, 0.65, 0.30 and then 0.
float lampOpacityForPaint (double& level, bool lit)
{
    if (lit)
        level = 1.0;
    const auto opacity = static_cast<float> (level);
    // The stored level is already the next paint's step: a lit lamp returns 1 and keeps 0.65, and
    // the paint that returns 0.30 keeps 0, since 0.30 - 0.35 is cut off at 0. The level alone
    // therefore does not tell what is on the screen.
    level = std::max (0.0, level - lampDecayPerPaint);
    return opacity;
}
} // namespace

HalcoryAudioProcessorEditor::HalcoryAudioProcessorEditor (HalcoryAudioProcessor& processorToEdit)
    : kaver::PluginWindow (processorToEdit, halcory::controls::all, halcory::product,
                           kaver::DigitReadout::digitsOnly (&kaver::pictureSource<halcory::Pictures::digitStrip>)),
      audioProcessor (processorToEdit)
{
    kaver::applyLanguageTypeface();

    // createControl() runs as a callback and fills this class's slider and switch members, so the
    // looks it hands out must already be constructed; they are, being members.
    binding.createControls ([this] (const kaver::Control& control, const juce::String& name)
                            { return createControl (control, name); });

    setUpImageButton (logoButton);
    logoButton.setComponentID ("logo");
    // Without notification, so setting the initial state does not reach the listener that
    // setUpImageButton() has just added.
    logoButton.setToggleState (true, juce::dontSendNotification);

    // Set up here and not through setUpImageButton(), which would give it the logo picture. This
    // button has no image of its own; paint() draws the held key from its state.
    addAndMakeVisible (autoDetectButton);
    autoDetectButton.setComponentID ("autoDetect");
    autoDetectButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    autoDetectButton.addListener (this);
    autoDetectButton.setWantsKeyboardFocus (false);

    setUpImageButton (noticeButton);
    noticeButton.setComponentID ("notice");
    // The button is inherited, so it outlives noticeLook, which is destroyed with this class's
    // members. The look has to be off the button before then.
    noticeButton.setLookAndFeel (&noticeLook);
    noticeButton.setToggleState (true, juce::dontSendNotification);
    noticeButton.setVisible (false);

    // Comes last, when the controls, looks and button states are in place.
    open (halcory::layout::windowWidth, halcory::layout::windowHeight, halcory::layout::timerIntervalMs);
}

HalcoryAudioProcessorEditor::~HalcoryAudioProcessorEditor()
{
    // The timer stops while the members and overrides that a tick uses still exist; the inherited
    // part of the window is destroyed only after them.
    stopTimer();
    detachLooks();
    closeDialogs();
}

// Controls are recognised by address, not by id or value, so the argument must be the very object
// in halcory::controls; a copy would match nothing and give nullptr. The window's members own what
// is made, and the returned pointer is only a view of it.
juce::Component* HalcoryAudioProcessorEditor::createControl (const kaver::Control& control, const juce::String& name)
{
    struct SliderSlot
    {
        // References throughout: assigning to slot.slider below fills the window's own member,
        // although the table itself is local and const.
        const halcory::layout::SliderControl& layout;
        std::unique_ptr<juce::Slider>& slider;
        juce::LookAndFeel& look;
    };
    const SliderSlot sliders[] = { { halcory::layout::mainSlider, mainSlider, mainLook },
                                   { halcory::layout::ampSlider, ampSlider, ampLook },
                                   { halcory::layout::ratioSlider, ratioSlider, ratioLook },
                                   { halcory::layout::sensSlider, sensSlider, sensLook } };
    for (const auto& slot : sliders)
        if (&control == &slot.layout.control)
        {
            slot.slider = binding.makeSlider (*this, control, name, slot.layout.style,
                                              slot.layout.dragPixelsForFullRange, slot.look);
            return slot.slider.get();
        }

    // Each switch shows its default until the first tick pulls its parameter.
    const auto makeSwitch = [&] (std::unique_ptr<juce::ToggleButton>& button, juce::LookAndFeel& look)
    {
        button = kaver::ControlBinding::makeSwitch (*this, name, control.defaultValue >= 0.5f, look, *this);
        return button.get();
    };
    if (&control == &halcory::controls::enable)
        return makeSwitch (enableButton, enableLook);
    if (&control == &halcory::controls::mute)
        return makeSwitch (muteButton, muteLook);
    return nullptr;
}

void HalcoryAudioProcessorEditor::setUpImageButton (juce::ImageButton& button)
{
    addAndMakeVisible (button);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button.addListener (this);
    const auto logo = picture (Pictures::logo).getStandard();
    // The three false flags keep the button from resizing itself or rescaling the picture, so
    // resized() decides the bounds. Normal, hover and pressed share one opaque picture with a
    // transparent overlay, so the button looks the same in each state.
    button.setImages (false, false, false, logo, 1.0f, juce::Colours::transparentBlack, logo, 1.0f,
                      juce::Colours::transparentBlack, logo, 1.0f, juce::Colours::transparentBlack);
    button.setWantsKeyboardFocus (false);
}

void HalcoryAudioProcessorEditor::resized()
{
    const auto place = [] (juce::Component* control, juce::Rectangle<int> bounds)
    {
        // A control that has not been created is passed over, so a resize is harmless before the
        // members are filled.
        if (control != nullptr)
            control->setBounds (bounds);
    };
    place (mainSlider.get(), halcory::layout::mainSlider.bounds);
    place (ampSlider.get(), halcory::layout::ampSlider.bounds);
    place (sensSlider.get(), halcory::layout::sensSlider.bounds);
    place (ratioSlider.get(), halcory::layout::ratioSlider.bounds);

    // The power switch shows one frame of its two-frame strip.
    const auto powerStrip = picture (Pictures::powerSwitchStrip);
    // The strip stacks its two frames vertically, so the switch is as wide as the strip and half
    // as high.
    place (enableButton.get(), { halcory::layout::enableButton.x, halcory::layout::enableButton.y,
                                 powerStrip.getWidth(), powerStrip.getHeight() / 2 });
    place (muteButton.get(), halcory::layout::muteButton);

    const auto logo = picture (Pictures::logo);
    logoButton.setBounds (halcory::layout::logoButton.x, halcory::layout::logoButton.y, logo.getWidth(),
                          logo.getHeight());
    autoDetectButton.setBounds (halcory::layout::autoDetectButton);
    noticeButton.setBounds (halcory::layout::noticeButton);
}

void HalcoryAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.fillAll (juce::Colours::darkgrey);
    g.setOpacity (1.0f);

    // The switch's own state decides, not the parameter, so the background always agrees with the
    // switch as it stands.
    const bool on = enableButton != nullptr && enableButton->getToggleState();
    const auto background = on ? picture (Pictures::backgroundOn) : picture (Pictures::backgroundOff);
    // The whole picture is fitted to the window rectangle, whatever its own pixel size.
    kaver::drawPicturePart (g, background, { 0, 0, halcory::layout::windowWidth, halcory::layout::windowHeight },
                            background.getBounds());

    // The key is drawn held whether or not the plug-in is on.
    if (autoDetectButton.getState() == juce::Button::buttonDown)
        kaver::drawPictureAt (g, picture (Pictures::autoDetectKeyPressed), halcory::layout::autoDetectButton.getX(),
                       halcory::layout::autoDetectButton.getY());

    // While off, the lamps are neither drawn nor faded; their levels stand still until the panel
    // is on again.
    if (! on)
        return;

    paintReadouts (g);
    paintLamps (g);
}

void HalcoryAudioProcessorEditor::paintReadouts (juce::Graphics& g)
{
    // Shows the values stored by updateShownValues() and reads no parameter here, so the digits
    // match the snapshot that asked for the repaint.
    const auto show = [this, &g] (const halcory::layout::Readout& place, double value)
    { setNumberDisplay (g, place.x, place.y, place.asInteger, place.widthCells, value); };
    show (halcory::layout::ampReadout, ampDisplayValue);
    show (halcory::layout::sensReadout, sensDisplayValue);
    show (halcory::layout::outputReadout, outputDisplayValue);

    // The digit strip has no sign: OUTPUT's sign is a picture of its own, and none where the
    // read-out shows 0.0 (the fader's 0.8 gives 1.8e-7 dB).
    const auto sign = readout.shownSign (halcory::layout::outputReadout.asInteger, outputDisplayValue);
    if (sign > 0)
        kaver::drawPictureAt (g, picture (Pictures::outputPlusSign), halcory::layout::outputPlusPosition.x,
                       halcory::layout::outputPlusPosition.y);
    else if (sign < 0)
        kaver::drawPictureAt (g, picture (Pictures::outputMinusSign), halcory::layout::outputMinusPosition.x,
                       halcory::layout::outputMinusPosition.y);
}

void HalcoryAudioProcessorEditor::paintLamps (juce::Graphics& g)
{
    // A paint that leaves a lamp out (a control redrawn alone) neither draws nor fades it, so the
    // step the lamp last showed on the screen is the one the next tick compares with.
    const auto ledsArea = signalLedsArea();
    if (g.clipRegionIntersects (ledsArea))
    {
        // This call changes the level, so it belongs once in a paint; a second would fade the lamp
        // twice as fast.
        signalLampShown = lampOpacityForPaint (signalLampLevel, audioProcessor.isVoiceDetected());
        g.setOpacity (signalLampShown);
        kaver::drawPictureAt (g, picture (Pictures::signalLedsLit), ledsArea.getX(), ledsArea.getY());
    }

    const auto peakArea = peakLampArea();
    if (g.clipRegionIntersects (peakArea))
    {
        peakLampShown = lampOpacityForPaint (peakLampLevel, audioProcessor.isPreAmpPeaking());
        g.setOpacity (peakLampShown);
        kaver::drawPictureAt (g, picture (Pictures::peakLamp), peakArea.getX(), peakArea.getY());
    }
    // Restores full opacity, or whatever is drawn next with this context would take on the peak
    // lamp's fade.
    g.setOpacity (1.0f);
}

void HalcoryAudioProcessorEditor::updateShownValues()
{
    namespace controls = halcory::controls;
    // The parameters are turned into the units of the read-outs. Nothing is invalidated here;
    // repaintWhatChanged() has to run afterwards for a new value to show.
    ampDisplayValue = controls::amp.readout.inUnits (static_cast<double> (audioProcessor.ampParameter->get()));
    sensDisplayValue = controls::sens.readout.inUnits (static_cast<double> (audioProcessor.sensParameter->get()));
    outputDisplayValue =
        controls::main.readout.inUnits (static_cast<double> (audioProcessor.mainParameter->get()));
}

juce::RectangleList<int> HalcoryAudioProcessorEditor::animatedArea() const
{
    juce::RectangleList<int> lamps (signalLedsArea());
    lamps.add (peakLampArea());
    return lamps;
}

juce::Rectangle<int> HalcoryAudioProcessorEditor::signalLedsArea()
{
    // An image's bounds start at 0, 0, so adding the position moves them into place and the area
    // follows the picture's size.
    return picture (Pictures::signalLedsLit).getBounds() + halcory::layout::signalLedsPosition;
}

juce::Rectangle<int> HalcoryAudioProcessorEditor::peakLampArea()
{
    return picture (Pictures::peakLamp).getBounds() + halcory::layout::peakLampPosition;
}

void HalcoryAudioProcessorEditor::repaintWhatChanged()
{
    const Shown shown { ampDisplayValue,
                        sensDisplayValue,
                        outputDisplayValue,
                        enableButton != nullptr && enableButton->getToggleState(),
                        autoDetectButton.getState() == juce::Button::buttonDown,
                        noticeButton.isVisible() };
    // The first call has no snapshot and repaints everything. Later the doubles are compared
    // exactly, so even a change too small to alter a digit repaints the window.
    if (! lastShown.has_value() || ! (*lastShown == shown))
    {
        lastShown = shown;
        repaint();
        // The full repaint takes in both lamp areas, so they need no request of their own.
        return;
    }

    // A lamp fades by a step per paint, so each is painted at every tick while lit, fading, or
    // still showing its last step; a dark one shows the background, which has not changed.
    if (! shown.on)
        return;
    // The detector flag wakes a dark lamp, and the shown opacity covers the end of the fade: after
    // the paint at 0.30 the level is already 0, and only signalLampShown still asks for the paint
    // that clears it.
    if (signalLampShown > 0.0f || signalLampLevel > 0.0 || audioProcessor.isVoiceDetected())
        repaint (signalLedsArea());
    if (peakLampShown > 0.0f || peakLampLevel > 0.0 || audioProcessor.isPreAmpPeaking())
        repaint (peakLampArea());
}

bool HalcoryAudioProcessorEditor::windowButtonClicked (juce::Button& button)
{
    // False reports a click on another button as not handled here.
    if (&button != &autoDetectButton)
        return false;

    // The audio thread measures at its next sample; "dbSens" and the knob follow on later ticks.
    audioProcessor.requestAutoDetect();
    return true;
}
} // namespace halcory
