/*
 * Builds the plug-in's window, keeps its shown values current and decides how much of it to
 * repaint. The constructor makes the controls and prepares the scene before it opens the window,
 * and resized() places the controls and tells the main slider's look which area the scene draws in
 * its stead. The tick hooks take the meter level and the read-outs' values from the processor and
 * move the animations on. sceneStateAt() gathers all of it into one state, from which both the
 * painting and the choice of what to repaint start, so the controls must exist before the first
 * tick or paint.
 */
#include "PluginEditor.h"

#include "EditorLayout.h"
#include "vintrel/window/Pictures.h"
#include "shared/Parameters.h"
#include "shared/gui/CachedPicture.h"
#include "shared/platform/LanguageTypeface.h"
#include "vintrel/Controls.h"
#include "vintrel/Product.h"

namespace vintrel
{
namespace
{
// The frames lie one above the other, so a switch's height is its strip's height divided by this.
constexpr int switchFrames = 2;
} // namespace

VintrelAudioProcessorEditor::VintrelAudioProcessorEditor (VintrelAudioProcessor& owner, Clock clockToUse)
    : kaver::PluginWindow (owner, vintrel::controls::all, vintrel::product,
                           kaver::DigitReadout::withSignAndPoint (&kaver::pictureSource<Pictures::digitStrip>,
                                                                  &kaver::pictureSource<Pictures::decimalPoint>)),
      audioProcessor (owner),
      clock (clockToUse)
{
    kaver::applyLanguageTypeface();
    setupSquareLookAndFeelColours (mainLook);

    addAndMakeVisible (logoButton);
    logoButton.setComponentID ("logo");
    logoButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    logoButton.setToggleState (true, juce::dontSendNotification);
    logoButton.addListener (this);
    logoButton.setWantsKeyboardFocus (false);

    // The badge's look draws the red disc itself; the logo is only its nominal image.
    addClickArea (noticeButton, "notice", picture (Pictures::logo).getStandard());
    noticeButton.setLookAndFeel (&noticeLook);
    // addClickArea() has already made this window a listener, so the state is set without a
    // notification that would look like a click.
    noticeButton.setToggleState (true, juce::dontSendNotification);
    // addClickArea() made the badge visible, so it is hidden again here. repaintWhatChanged()
    // watches its visibility and repaints the whole window when that changes.
    noticeButton.setVisible (false);

    // createControl() stores each control it makes in this class's own pointers, which the methods
    // below then use.
    binding.createControls ([this] (const kaver::Control& control, const juce::String& name)
                            { return createControl (control, name); });

    // The picture is a transparent pixel because the read-out beneath is drawn by the scene and
    // has to show through; the button only catches the clicks.
    addClickArea (unitButton, "unit", picture (Pictures::transparentPixel).getStandard());

    const juce::Rectangle<int> window { vintrel::layout::windowWidth, vintrel::layout::windowHeight };
    // resized() asks the scene for its animated area, so the scene is prepared before open() is
    // given the window's size.
    scene.prepare (window);

    // The first paint finds the windows' lights shuffled and a shooting star's birth checked.
    animationStartTime = clock();
    advanceAnimations (animationStartTime);
    open (window.getWidth(), window.getHeight(), vintrel::layout::timerIntervalMs);
}

VintrelAudioProcessorEditor::~VintrelAudioProcessorEditor()
{
    // A tick reads the controls, the main look and the scene, so the timer stops before any of
    // them goes.
    stopTimer();
    // noticeButton is inherited and so outlives noticeLook, a member of this class. A look must
    // not be destroyed while a component still uses it.
    detachLooks();
    closeDialogs();
    // The members then go in reverse order: the scene, the controls and last the looks.
}

void VintrelAudioProcessorEditor::addClickArea (juce::ImageButton& button, const juce::String& componentId,
                                                const juce::Image& image)
{
    addAndMakeVisible (button);
    button.setComponentID (componentId);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button.addListener (this);
    button.setWantsKeyboardFocus (false);
    // The last argument is the alpha threshold for hits: at 0 the whole of the button's bounds
    // takes clicks, even where the image is transparent. The same image serves the normal, hover
    // and pressed states.
    button.setImages (false, false, false, image, 1.0f, juce::Colours::transparentBlack, image, 1.0f,
                      juce::Colours::transparentBlack, image, 1.0f, juce::Colours::transparentBlack, 0.0f);
}

// Finds the control's place by the address of its description, not by its name, so a copy of a
// description would match nothing. A control without a slot here gives a null pointer.
juce::Component* VintrelAudioProcessorEditor::createControl (const kaver::Control& control, const juce::String& name)
{
    namespace layout = vintrel::layout;
    struct SliderSlot
    {
        const layout::SliderControl& layout;
        // A reference to the member pointer, so that filling the slot fills the member, which
        // keeps ownership; the caller gets a plain pointer.
        std::unique_ptr<juce::Slider>& slider;
        juce::LookAndFeel& look;
    };
    const SliderSlot sliders[] = { { layout::mainSlider, mainSlider, mainLook },
                                   { layout::warmthSlider, warmthSlider, warmthLook },
                                   { layout::outputSlider, outputSlider, outputLook } };
    for (const auto& slot : sliders)
        if (&control == &slot.layout.control)
        {
            slot.slider = binding.makeSlider (*this, control, name, slot.layout.style, layout::dragPixelsForFullRange, slot.look);
            return slot.slider.get();
        }

    struct SwitchSlot
    {
        const layout::SwitchControl& layout;
        std::unique_ptr<juce::ToggleButton>& button;
        juce::LookAndFeel& look;
    };
    const SwitchSlot switches[] = { { layout::enableButton, enableButton, enableLook },
                                    { layout::monitorButton, monitorButton, monitorLook } };
    for (const auto& slot : switches)
        if (&control == &slot.layout.control)
        {
            // Both switches show on until the first tick pulls their parameters.
            slot.button = kaver::ControlBinding::makeSwitch (*this, name, true, slot.look, *this);
            return slot.button.get();
        }
    return nullptr;
}

void VintrelAudioProcessorEditor::resized()
{
    namespace layout = vintrel::layout;
    const auto placeSlider = [] (juce::Slider* slider, const layout::SliderControl& place, const kaver::ScaledPicture& drawn)
    {
        // A control that was not created is passed over, so the rest of the layout still stands.
        if (slider != nullptr)
            slider->setBounds (place.position.x, place.position.y,
                               place.width == layout::widthOfItsPicture ? drawn.getWidth() : place.width, place.height);
    };
    const auto placeSwitch = [] (juce::Button* button, const layout::SwitchControl& place, const kaver::ScaledPicture& strip)
    {
        if (button != nullptr)
            button->setBounds (place.position.x, place.position.y, strip.getWidth(), strip.getHeight() / switchFrames);
    };
    placeSwitch (enableButton.get(), layout::enableButton, picture (Pictures::enableSwitchStrip));
    placeSwitch (monitorButton.get(), layout::monitorButton, picture (Pictures::monitorSwitchStrip));
    const auto logo = picture (Pictures::logo);
    logoButton.setBounds (layout::logoButton.x, layout::logoButton.y, logo.getWidth(), logo.getHeight());
    placeSlider (mainSlider.get(), layout::mainSlider, picture (Pictures::mainSliderBar));
    // An empty picture will do for the knobs, as their places carry a width of their own and the
    // picture is asked only when that is widthOfItsPicture.
    placeSlider (warmthSlider.get(), layout::warmthSlider, {});
    placeSlider (outputSlider.get(), layout::outputSlider, {});
    unitButton.setBounds (layout::unitButton);
    noticeButton.setBounds (layout::noticeButton);

    // Where the scene moves, it composes the level control's bar and ball itself.
    if (mainSlider != nullptr)
    {
        // The scene's area is in window pixels and the look wants the slider's own, so the
        // slider's position is taken off: with the slider at (20, 100), a corner at (50, 150)
        // becomes (30, 50). This has to follow the placing of the slider above.
        auto composedOverSlider = animatedArea();
        composedOverSlider.offsetAll (-mainSlider->getPosition());
        mainLook.leaveOut (composedOverSlider);
    }
}

void VintrelAudioProcessorEditor::updateShownValues()
{
    namespace controls = vintrel::controls;
    // Relaxed order is enough, as the flag stands alone and no other data is read on the strength
    // of it.
    const auto inDecibels = audioProcessor.isDecibel.load (std::memory_order_relaxed);
    const auto main = static_cast<double> (audioProcessor.mainParameter->get());
    mainDisplayValue = (inDecibels ? controls::mainInDecibels : controls::main.readout).inUnits (main);
    warmthDisplayValue = controls::warmth.readout.inUnits (static_cast<double> (audioProcessor.warmthParameter->get()));
    outputDisplayValue = controls::output.readout.inUnits (static_cast<double> (audioProcessor.outputParameter->get()));

    // Monitoring divides the drive back out, so the output trim does nothing: its knob is locked.
    outputSlider->setEnabled (! kaver::isOn (*audioProcessor.monitorParameter));
    advanceAnimations (clock());
}

void VintrelAudioProcessorEditor::advanceAnimations (juce::int64 now)
{
    windowLights.shuffleIfDue (now);
    shootingStars.advance (now, picture (Pictures::shootingStar).getBounds());
}

void VintrelAudioProcessorEditor::whileShowing()
{
    meter.update (audioProcessor.meterLevel.load (std::memory_order_relaxed));
}

// Slider positions come from the controls, while the switches' states come straight from the
// parameters. Whatever changes with time alone stays out of the still part, or every tick would
// repaint the whole window.
vintrel::SceneState VintrelAudioProcessorEditor::sceneStateAt (juce::int64 now) const
{
    vintrel::SceneState state;
    auto& still = state.still;
    still.main = mainSlider->getValue();
    still.warmth = warmthSlider->getValue();
    still.output = outputSlider->getValue();
    still.mainReadout = mainDisplayValue;
    still.warmthReadout = warmthDisplayValue;
    still.outputReadout = outputDisplayValue;
    still.decibels = audioProcessor.isDecibel.load (std::memory_order_relaxed);
    still.monitoring = kaver::isOn (*audioProcessor.monitorParameter);
    still.enabled = kaver::isOn (*audioProcessor.enableParameter);
    for (int pattern = 0; pattern < vintrel::WindowLights::patternCount; ++pattern)
        still.litWindows[static_cast<size_t> (pattern)] = windowLights.isLit (pattern);
    state.now = now;
    state.elapsedMs = now - animationStartTime;

    // The look gives the thumb in the slider's units, and adding the slider's position turns them
    // into window pixels: with the slider at x = 20, the ball at 132 goes to 152. The ball is
    // listed before the bar, the order in which the look draws them.
    const auto thumb = mainLook.thumbOf (*mainSlider);
    const auto slider = mainSlider->getPosition();
    state.overScene = { { &Pictures::rollingBallStrip, thumb.ballSource, thumb.ball.getPosition() + slider },
                        { &Pictures::mainSliderBar, picture (Pictures::mainSliderBar).getBounds(), thumb.bar + slider } };
    return state;
}

// While only the animation moves, a tick repaints the areas where the moving layers can be seen.
void VintrelAudioProcessorEditor::repaintWhatChanged()
{
    const StillParts parts { sceneStateAt (clock()).still, noticeButton.isVisible() };
    // There is nothing to compare with the first time, so the first call repaints everything.
    if (! lastStillParts.has_value() || ! (*lastStillParts == parts))
    {
        lastStillParts = parts;
        repaint();
        return;
    }

    for (const auto& area : animatedArea())
        repaint (area);
}

juce::RectangleList<int> VintrelAudioProcessorEditor::animatedArea() const
{
    return scene.animatedArea();
}

bool VintrelAudioProcessorEditor::windowButtonClicked (juce::Button& button)
{
    // False leaves the button to the caller; only the unit's click is dealt with here.
    if (&button != &unitButton)
        return false;

    // Only the flag changes here. The main read-out's number follows when updateShownValues() next
    // runs.
    audioProcessor.isDecibel.store (! audioProcessor.isDecibel.load (std::memory_order_relaxed),
                                    std::memory_order_relaxed);
    // The unit is saved with the session but is no parameter: the host hears of it this way, so
    // that it marks the project modified and asks before closing it.
    audioProcessor.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withNonParameterStateChanged (true));
    return true;
}

void VintrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // The state is taken at the time of painting, which may be later than the tick that asked for
    // it.
    scene.paint (g, sceneStateAt (clock()));
}

void VintrelAudioProcessorEditor::paintLayerByLayer (juce::Graphics& g) const
{
    // The same resampling and the same kind of state as in paint(), so that the two ways of
    // drawing can be compared.
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    scene.paintLayerByLayer (g, sceneStateAt (clock()));
}
} // namespace vintrel
