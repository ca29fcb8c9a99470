#include "PluginEditor.h"

#include "EditorLayout.h"
#include "VintrelPictures.h"
#include "looks/VintrelPictureSources.h"
#include "scene/SeeThroughArea.h"
#include "shared/Parameters.h"
#include "shared/dialogs/AboutDialog.h"
#include "shared/gui/CachedPicture.h"
#include "shared/platform/LanguageTypeface.h"
#include "vintrel/Controls.h"
#include "vintrel/Product.h"

#include <cmath>

namespace vintrel
{
namespace
{
constexpr int timerIntervalMs = 50;
constexpr int dragPixelsForFullRange = 800;
constexpr int switchFrames = 2;
constexpr int stageLabelFrames = 10;
constexpr int outputLabelFrames = 2;

juce::Image picture (const unsigned char* data, int size)
{
    return kaver::cachedPicture (data, size);
}

void drawWithOpacity (juce::Graphics& g, const juce::Image& image, juce::Point<int> position, float opacity)
{
    g.setOpacity (opacity);
    g.drawImageAt (image, position.x, position.y);
    g.setOpacity (1.0f);
}

void drawFrame (juce::Graphics& g, const juce::Image& strip, int frameCount, int frame, juce::Point<int> position)
{
    const auto width = strip.getWidth();
    const auto height = strip.getHeight() / frameCount;
    g.drawImage (strip, position.x, position.y, width, height, 0, frame * height, width, height);
}

// A layer tiled over the whole window, its anchor moved by the animation.
void fillTiled (juce::Graphics& g, const juce::Image& tile, int anchorX, int anchorY)
{
    g.setTiledImageFill (tile, anchorX, anchorY, 1.0f);
    g.fillAll();
}

// 0 ... 1 and back over periodMs, starting at half brightness.
float pulse (juce::int64 elapsedMs, juce::int64 periodMs)
{
    const auto phase = static_cast<double> (elapsedMs % periodMs) / static_cast<double> (periodMs);
    return static_cast<float> ((std::sin (juce::MathConstants<double>::twoPi * phase) + 1.0) / 2.0);
}

int drift (juce::int64 elapsedMs, double pixelsPerMs, int period)
{
    return -(static_cast<int> (static_cast<double> (elapsedMs) * pixelsPerMs) % juce::jmax (1, period));
}
} // namespace

VintrelAudioProcessorEditor::VintrelAudioProcessorEditor (VintrelAudioProcessor& owner, Clock clockToUse)
    : juce::AudioProcessorEditor (owner),
      audioProcessor (owner),
      binding (owner, vintrel::controls::all),
      readout (kaver::DigitReadout::withSignAndPoint (&vintrel::digitStrip, &vintrel::decimalPoint)),
      clock (clockToUse)
{
    kaver::applyLanguageTypeface();
    setupSquareLookAndFeelColours (mainSliderLook);

    addAndMakeVisible (logoButton);
    logoButton.setComponentID ("logo");
    logoButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    logoButton.setToggleState (true, juce::dontSendNotification);
    logoButton.addListener (this);
    logoButton.setWantsKeyboardFocus (false);

    // The badge's look draws the red disc itself; the logo is only its nominal image.
    addClickArea (noticeButton, "notice", picture (VintrelPictures::temp7, VintrelPictures::temp7Size));
    noticeButton.setLookAndFeel (&noticeLook);
    noticeButton.setToggleState (true, juce::dontSendNotification);
    noticeButton.setVisible (false);

    binding.createControls ([this] (const kaver::Control& control, const juce::String& name)
                            { return createControl (control, name); });

    addClickArea (unitButton, "unit", picture (VintrelPictures::temp4, VintrelPictures::temp4Size));

    const juce::Rectangle<int> window { vintrel::layout::windowWidth, vintrel::layout::windowHeight };
    skyVisibleBounds = vintrel::seeThroughBounds (picture (VintrelPictures::temp6, VintrelPictures::temp6Size), {}, window);

    setSize (window.getWidth(), window.getHeight());
    setResizable (false, false);
    startTimer (timerIntervalMs);
    animationStartTime = clock();
}

VintrelAudioProcessorEditor::~VintrelAudioProcessorEditor()
{
    stopTimer();
    for (auto* control : std::initializer_list<juce::Component*> { mainSlider.get(), warmthSlider.get(),
                                                                   outputSlider.get(), enableButton.get(),
                                                                   monitorButton.get(), &noticeButton, &logoButton,
                                                                   &unitButton })
        if (control != nullptr)
            control->setLookAndFeel (nullptr);
    // The members then go in reverse order: the scene, the about box, the update question, the
    // controls and last the looks.
}

void VintrelAudioProcessorEditor::addClickArea (juce::ImageButton& button, const juce::String& componentId,
                                                const juce::Image& image)
{
    addAndMakeVisible (button);
    button.setComponentID (componentId);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    button.addListener (this);
    button.setWantsKeyboardFocus (false);
    button.setImages (false, false, false, image, 1.0f, juce::Colours::transparentBlack, image, 1.0f,
                      juce::Colours::transparentBlack, image, 1.0f, juce::Colours::transparentBlack, 0.0f);
}

juce::Component* VintrelAudioProcessorEditor::createControl (const kaver::Control& control, const juce::String& name)
{
    namespace controls = vintrel::controls;
    using Style = juce::Slider::SliderStyle;
    const auto makeSlider = [&] (std::unique_ptr<juce::Slider>& slider, Style style, juce::LookAndFeel& look)
    {
        slider = kaver::ControlBinding::makeSlider (*this, control, name, style, dragPixelsForFullRange, look, *this);
        return slider.get();
    };
    // Both switches show on until the first tick pulls their parameters.
    const auto makeSwitch = [&] (std::unique_ptr<juce::ToggleButton>& button, juce::LookAndFeel& look)
    {
        button = kaver::ControlBinding::makeSwitch (*this, name, true, look, *this);
        return button.get();
    };

    if (&control == &controls::enable)
        return makeSwitch (enableButton, enableLook);
    if (&control == &controls::monitor)
        return makeSwitch (monitorButton, monitorLook);
    if (&control == &controls::level)
        return makeSlider (mainSlider, Style::LinearVertical, mainSliderLook);
    if (&control == &controls::warmth)
        return makeSlider (warmthSlider, Style::RotaryHorizontalVerticalDrag, warmthLook);
    if (&control == &controls::output)
        return makeSlider (outputSlider, Style::RotaryHorizontalVerticalDrag, outputLook);
    return nullptr;
}

void VintrelAudioProcessorEditor::resized()
{
    namespace layout = vintrel::layout;
    const auto enableStrip = vintrel::enableSwitchStrip();
    const auto monitorStrip = picture (VintrelPictures::temp22, VintrelPictures::temp22Size);
    const auto logo = picture (VintrelPictures::temp7, VintrelPictures::temp7Size);
    const auto bar = picture (VintrelPictures::temp13, VintrelPictures::temp13Size);

    if (enableButton != nullptr)
        enableButton->setBounds (layout::enableButton.x, layout::enableButton.y, enableStrip.getWidth(),
                                 enableStrip.getHeight() / switchFrames);
    if (monitorButton != nullptr)
        monitorButton->setBounds (layout::monitorButton.x, layout::monitorButton.y, monitorStrip.getWidth(),
                                  monitorStrip.getHeight() / switchFrames);
    logoButton.setBounds (layout::logoButton.x, layout::logoButton.y, logo.getWidth(), logo.getHeight());
    if (mainSlider != nullptr)
        mainSlider->setBounds (layout::mainSlider.x, layout::mainSlider.y, bar.getWidth(), layout::mainSliderHeight);
    if (warmthSlider != nullptr)
        warmthSlider->setBounds (layout::warmthSlider);
    if (outputSlider != nullptr)
        outputSlider->setBounds (layout::outputSlider);
    unitButton.setBounds (layout::unitButton);
    noticeButton.setBounds (layout::noticeButton);
}

void VintrelAudioProcessorEditor::timerCallback()
{
    binding.pullParameters();

    namespace controls = vintrel::controls;
    const auto inDecibels = audioProcessor.isDecibel.load (std::memory_order_relaxed);
    const auto main = static_cast<double> (audioProcessor.mainParameter->get());
    mainDisplayValue = (inDecibels ? controls::levelInDecibels : controls::level.readout).inUnits (main);
    warmthDisplayValue = controls::warmth.readout.inUnits (static_cast<double> (audioProcessor.warmthParameter->get()));
    outputDisplayValue = controls::output.readout.inUnits (static_cast<double> (audioProcessor.outputParameter->get()));

    if (! isShowing())
        return;

    noticeButton.setVisible (audioProcessor.updateAvailable.load());
    meter.update (audioProcessor.meterLevel.load (std::memory_order_relaxed));
    repaint();
}

juce::AudioParameterFloat* VintrelAudioProcessorEditor::getParameterForSlider (juce::Slider* slider)
{
    return binding.parameterForSlider (*slider);
}

void VintrelAudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    binding.dragStarted (*slider);
}

void VintrelAudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    binding.dragEnded (*slider);
}

void VintrelAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    binding.sliderMoved (*slider);
}

void VintrelAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == &logoButton || button == &noticeButton)
    {
        showAboutDialog();
        return;
    }
    if (button == &unitButton)
    {
        audioProcessor.isDecibel.store (! audioProcessor.isDecibel.load (std::memory_order_relaxed),
                                        std::memory_order_relaxed);
        return;
    }

    binding.switchClicked (*button);
}

void VintrelAudioProcessorEditor::showAboutDialog()
{
    kaver::showAboutDialog (*this, aboutWindow, updateWindow, vintrel::product, audioProcessor.updateAvailable.load());
}

void VintrelAudioProcessorEditor::setNumberDisplay (juce::Graphics& g, int x, int y, bool asInteger, int width,
                                                    double value)
{
    readout.setNumberDisplay (g, x, y, asInteger, width, value);
}

void VintrelAudioProcessorEditor::drawNum (juce::Graphics& g, int x, int y, char c)
{
    readout.drawNum (g, x, y, c);
}

void VintrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto mainValue = mainSlider->getValue();
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    paintScene (g, mainValue, clock());
    paintPanel (g, mainValue);
}

void VintrelAudioProcessorEditor::paintScene (juce::Graphics& g, double mainValue, juce::int64 now)
{
    namespace layout = vintrel::layout;
    using namespace VintrelPictures;
    const auto elapsed = now - animationStartTime;

    g.saveState();
    g.reduceClipRegion (skyVisibleBounds);
    g.drawImageAt (picture (temp5, temp5Size), 0, 0);

    // Two star fields drifting left at 10 and 20 px/s, bubbles rising at 20 px/s.
    const auto denseStars = picture (temp29, temp29Size);
    const auto sparseStars = picture (temp30, temp30Size);
    const auto bubbles = picture (temp2, temp2Size);
    fillTiled (g, denseStars, drift (elapsed, 0.01, denseStars.getWidth()), 0);
    fillTiled (g, sparseStars, drift (elapsed, 0.02, sparseStars.getWidth()), 0);
    fillTiled (g, bubbles, 0, drift (elapsed, 0.02, bubbles.getHeight()));

    drawWithOpacity (g, picture (temp14, temp14Size), layout::heart, static_cast<float> (0.5 + 0.5 * mainValue));
    shootingStars.paint (g, picture (temp10, temp10Size), now);
    g.restoreState();

    g.drawImageAt (picture (temp6, temp6Size), 0, 0);

    windowLights.shuffleIfDue (now);
    const unsigned char* const windowPatterns[] = { temp39, temp40, temp41, temp42 };
    const int windowPatternSizes[] = { temp39Size, temp40Size, temp41Size, temp42Size };
    for (int pattern = 0; pattern < vintrel::WindowLights::patternCount; ++pattern)
        if (windowLights.isLit (pattern))
            g.drawImageAt (picture (windowPatterns[pattern], windowPatternSizes[pattern]), layout::windowPatterns.x,
                           layout::windowPatterns.y);

    drawWithOpacity (g, picture (temp15, temp15Size), layout::pulsingLights, pulse (elapsed, 4000));
    drawWithOpacity (g, picture (temp16, temp16Size), layout::pulsingLights, pulse (elapsed, 3500));
    drawWithOpacity (g, picture (temp17, temp17Size), layout::pulsingLights, pulse (elapsed, 2400));
}

void VintrelAudioProcessorEditor::paintPanel (juce::Graphics& g, double mainValue)
{
    namespace layout = vintrel::layout;
    using namespace VintrelPictures;
    const auto mainOpacity = static_cast<float> (mainValue);

    g.drawImageAt (picture (temp18, temp18Size), 0, 0);
    if (audioProcessor.isDecibel.load (std::memory_order_relaxed))
        g.drawImageAt (picture (temp3, temp3Size), layout::decibelBadge.x, layout::decibelBadge.y);

    const auto stage = juce::jmax (0, stageLabelFrames - 1 - static_cast<int> (mainValue * 10));
    drawFrame (g, picture (temp25, temp25Size), stageLabelFrames, stage, layout::stageLabel);
    drawWithOpacity (g, picture (temp26, temp26Size), layout::warmBall, mainOpacity);

    g.drawImageAt (picture (temp11, temp11Size), layout::cyanStar.x, layout::cyanStar.y);
    drawWithOpacity (g, picture (temp12, temp12Size), layout::cyanStar, static_cast<float> (outputSlider->getValue()));
    g.drawImageAt (picture (temp27, temp27Size), layout::pinkStar.x, layout::pinkStar.y);
    drawWithOpacity (g, picture (temp28, temp28Size), layout::pinkStar, static_cast<float> (warmthSlider->getValue()));

    setNumberDisplay (g, layout::mainReadout.x, layout::mainReadout.y, false, 5, mainDisplayValue);
    setNumberDisplay (g, layout::warmthReadout.x, layout::warmthReadout.y, false, 5, warmthDisplayValue);

    // Monitoring divides the drive back out, so the output trim does nothing: its knob is locked
    // and its read-out gives way to MON.
    const auto outputLabels = picture (temp24, temp24Size);
    if (! kaver::isOn (*audioProcessor.monitorParameter))
    {
        setNumberDisplay (g, layout::outputReadout.x, layout::outputReadout.y, false, 5, outputDisplayValue);
        outputSlider->setEnabled (true);
        drawFrame (g, outputLabels, outputLabelFrames, 0, layout::outputLabel);
    }
    else
    {
        outputSlider->setEnabled (false);
        g.drawImageAt (picture (temp20, temp20Size), layout::monitorWord.x, layout::monitorWord.y);
        drawFrame (g, outputLabels, outputLabelFrames, 1, layout::outputLabel);
    }

    if (kaver::isOn (*audioProcessor.enableParameter))
        g.drawImageAt (meter.getImage(), layout::meterPicture.x, layout::meterPicture.y);

    g.drawImageAt (picture (temp7, temp7Size), layout::logo.x, layout::logo.y);
    drawWithOpacity (g, picture (temp19, temp19Size), layout::logoGlow, mainOpacity);
    g.drawImageAt (picture (temp33, temp33Size), layout::lightningBolt.x, layout::lightningBolt.y);
    drawWithOpacity (g, picture (temp34, temp34Size), layout::lightningGlow, mainOpacity);
}
} // namespace vintrel
