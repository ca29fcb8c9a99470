#include "PluginEditor.h"

#include "EditorLayout.h"
#include "vintrel/window/Pictures.h"
#include "scene/SeeThroughArea.h"
#include "shared/Parameters.h"
#include "shared/gui/CachedPicture.h"
#include "shared/gui/PictureResampling.h"
#include "shared/platform/LanguageTypeface.h"
#include "vintrel/Controls.h"
#include "vintrel/Product.h"

#include <cmath>

namespace vintrel
{
namespace
{
constexpr int switchFrames = 2;
constexpr int stageLabelFrames = 10;
constexpr int outputLabelFrames = 2;

void drawWithOpacity (juce::Graphics& g, const kaver::ScaledPicture& picture, juce::Point<int> position, float opacity)
{
    g.setOpacity (opacity);
    kaver::drawPictureAt (g, picture, position.x, position.y);
    g.setOpacity (1.0f);
}

// An opacity as the renderer takes it, in 256 steps.
std::uint8_t opacityLevel (float opacity)
{
    return juce::Colours::black.withAlpha (opacity).getAlpha();
}

void drawFrame (juce::Graphics& g, const kaver::ScaledPicture& strip, int frameCount, int frame, juce::Point<int> position)
{
    const auto width = strip.getWidth();
    const auto height = strip.getHeight() / frameCount;
    kaver::drawPicturePart (g, strip, { position.x, position.y, width, height }, { 0, frame * height, width, height });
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
    : kaver::PluginWindow (owner, vintrel::controls::all, vintrel::product,
                           kaver::DigitReadout::withSignAndPoint (&kaver::pictureSource<Pictures::digitStrip>,
                                                                  &kaver::pictureSource<Pictures::decimalPoint>)),
      audioProcessor (owner),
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
    addClickArea (noticeButton, "notice", picture (Pictures::logo).getStandard());
    noticeButton.setLookAndFeel (&noticeLook);
    noticeButton.setToggleState (true, juce::dontSendNotification);
    noticeButton.setVisible (false);

    binding.createControls ([this] (const kaver::Control& control, const juce::String& name)
                            { return createControl (control, name); });

    addClickArea (unitButton, "unit", picture (Pictures::transparentPixel).getStandard());

    const juce::Rectangle<int> window { vintrel::layout::windowWidth, vintrel::layout::windowHeight };
    skyVisibleBounds = vintrel::seeThroughBounds (picture (Pictures::citySkyline).getStandard(), {}, window);

    animationStartTime = clock();
    open (window.getWidth(), window.getHeight(), vintrel::layout::timerIntervalMs);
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
    button.setImages (false, false, false, image, 1.0f, juce::Colours::transparentBlack, image, 1.0f,
                      juce::Colours::transparentBlack, image, 1.0f, juce::Colours::transparentBlack, 0.0f);
}

juce::Component* VintrelAudioProcessorEditor::createControl (const kaver::Control& control, const juce::String& name)
{
    namespace controls = vintrel::controls;
    using Style = juce::Slider::SliderStyle;
    const auto makeSlider = [&] (std::unique_ptr<juce::Slider>& slider, Style style, juce::LookAndFeel& look)
    {
        slider = binding.makeSlider (*this, control, name, style, vintrel::layout::dragPixelsForFullRange, look);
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
    const auto enableStrip = picture (Pictures::enableSwitchStrip);
    const auto monitorStrip = picture (Pictures::monitorSwitchStrip);
    const auto logo = picture (Pictures::logo);
    const auto bar = picture (Pictures::mainSliderBar);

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

void VintrelAudioProcessorEditor::updateShownValues()
{
    namespace controls = vintrel::controls;
    const auto inDecibels = audioProcessor.isDecibel.load (std::memory_order_relaxed);
    const auto main = static_cast<double> (audioProcessor.mainParameter->get());
    mainDisplayValue = (inDecibels ? controls::levelInDecibels : controls::level.readout).inUnits (main);
    warmthDisplayValue = controls::warmth.readout.inUnits (static_cast<double> (audioProcessor.warmthParameter->get()));
    outputDisplayValue = controls::output.readout.inUnits (static_cast<double> (audioProcessor.outputParameter->get()));
}

void VintrelAudioProcessorEditor::whileShowing()
{
    meter.update (audioProcessor.meterLevel.load (std::memory_order_relaxed));
}

VintrelAudioProcessorEditor::StillParts VintrelAudioProcessorEditor::stillParts() const
{
    const auto valueOf = [] (const std::unique_ptr<juce::Slider>& slider) { return slider != nullptr ? slider->getValue() : 0.0; };
    StillParts parts;
    parts.panel.values = { valueOf (mainSlider), valueOf (warmthSlider), valueOf (outputSlider), mainDisplayValue,
                           warmthDisplayValue, outputDisplayValue };
    parts.panel.switches = { kaver::isOn (*audioProcessor.enableParameter), kaver::isOn (*audioProcessor.monitorParameter),
                             audioProcessor.isDecibel.load (std::memory_order_relaxed), noticeButton.isVisible() };
    for (int pattern = 0; pattern < vintrel::WindowLights::patternCount; ++pattern)
        parts.litWindows[static_cast<size_t> (pattern)] = windowLights.isLit (pattern);
    return parts;
}

// The animation lives in three places: the sky through the moon window (star fields, bubbles,
// shooting stars), the pulsing city lights and the level picture. The skyline's windows change
// pattern at the tick too, so that no paint of a part of the window finds them changed.
void VintrelAudioProcessorEditor::repaintWhatChanged()
{
    namespace layout = vintrel::layout;
    windowLights.shuffleIfDue (clock());
    const auto parts = stillParts();
    if (! lastStillParts.has_value() || ! (*lastStillParts == parts))
    {
        lastStillParts = parts;
        repaint();
        return;
    }

    for (const auto& area : animatedArea())
        repaint (area);
}

juce::Rectangle<int> VintrelAudioProcessorEditor::pulsingLightsBounds() const
{
    const auto lights = picture (Pictures::cityBokeh1);
    return { vintrel::layout::pulsingLights.x, vintrel::layout::pulsingLights.y, lights.getWidth(), lights.getHeight() };
}

juce::RectangleList<int> VintrelAudioProcessorEditor::animatedArea() const
{
    namespace layout = vintrel::layout;
    juce::RectangleList<int> area (skyVisibleBounds);
    area.add (pulsingLightsBounds());
    area.add ({ layout::meterPicture.x, layout::meterPicture.y, vintrel::MeterPicture::width,
                vintrel::MeterPicture::height });
    return area;
}

bool VintrelAudioProcessorEditor::windowButtonClicked (juce::Button& button)
{
    if (&button != &unitButton)
        return false;

    audioProcessor.isDecibel.store (! audioProcessor.isDecibel.load (std::memory_order_relaxed),
                                    std::memory_order_relaxed);
    // The unit is saved with the session but is no parameter: the host hears of it this way, so
    // that it marks the project modified and asks before closing it.
    audioProcessor.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails().withNonParameterStateChanged (true));
    return true;
}

void VintrelAudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto mainValue = mainSlider->getValue();
    const auto now = clock();
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

    // Monitoring divides the drive back out, so the output trim does nothing: its knob is locked
    // and its read-out gives way to MON.
    const auto monitoring = kaver::isOn (*audioProcessor.monitorParameter);
    outputSlider->setEnabled (! monitoring);

    if (g.getInternalContext().getPhysicalPixelScaleFactor() > 1.0f)
    {
        paintDense (g, mainValue, now, monitoring);
        return;
    }

    paintSky (g, mainValue, now);
    windowLights.shuffleIfDue (now);
    paintSkyline (g);
    paintCityLights (g, now);
    paintPanel (g, mainValue, monitoring);
    paintMeter (g);
    paintLogo (g, mainValue);
}

VintrelAudioProcessorEditor::SkyLayers VintrelAudioProcessorEditor::skyLayersAt (juce::int64 now, double mainValue) const
{
    // Two star fields drifting left at 10 and 20 px/s, bubbles rising at 20 px/s.
    const auto elapsed = now - animationStartTime;
    SkyLayers layers;
    layers.denseStars = { drift (elapsed, 0.01, picture (Pictures::starFieldDense).getWidth()), 0 };
    layers.sparseStars = { drift (elapsed, 0.02, picture (Pictures::starFieldSparse).getWidth()), 0 };
    layers.bubbles = { 0, drift (elapsed, 0.02, picture (Pictures::bubblesTile).getHeight()) };
    layers.heartOpacity = static_cast<float> (0.5 + 0.5 * mainValue);
    return layers;
}

void VintrelAudioProcessorEditor::paintSky (juce::Graphics& g, double mainValue, juce::int64 now)
{
    const auto layers = skyLayersAt (now, mainValue);
    g.saveState();
    g.reduceClipRegion (skyVisibleBounds);
    kaver::drawPictureAt (g, picture (Pictures::skyGradient), 0, 0);
    kaver::fillWithTiledPicture (g, picture (Pictures::starFieldDense), layers.denseStars.x, layers.denseStars.y);
    kaver::fillWithTiledPicture (g, picture (Pictures::starFieldSparse), layers.sparseStars.x, layers.sparseStars.y);
    kaver::fillWithTiledPicture (g, picture (Pictures::bubblesTile), layers.bubbles.x, layers.bubbles.y);
    drawWithOpacity (g, picture (Pictures::heartGlow), vintrel::layout::heart, layers.heartOpacity);
    shootingStars.paint (g, picture (Pictures::shootingStar), now);
    g.restoreState();
}

// Above one pixel per unit the layers that stand still (the skyline, and the panel over the
// pulsing lights) are kept as images and only placed. The sky and the strip of pulsing lights,
// which move at every tick, are composed layer by layer with the still layers into one image
// each and placed whole; the rest of the window shows the still layers and the level picture.
void VintrelAudioProcessorEditor::paintDense (juce::Graphics& g, double mainValue, juce::int64 now, bool monitoring)
{
    namespace layout = vintrel::layout;
    const auto paintsSky = g.clipRegionIntersects (skyVisibleBounds);
    if (paintsSky)
    {
        const auto layers = skyLayersAt (now, mainValue);
        skyArea.begin (skyVisibleBounds);
        skyArea.blend (picture (Pictures::skyGradient).getDoubled(), {});
        skyArea.blendTiled (picture (Pictures::starFieldDense).getDoubled(), layers.denseStars);
        skyArea.blendTiled (picture (Pictures::starFieldSparse).getDoubled(), layers.sparseStars);
        skyArea.blendTiled (picture (Pictures::bubblesTile).getDoubled(), layers.bubbles);
        skyArea.blend (picture (Pictures::heartGlow).getDoubled(), layout::heart, opacityLevel (layers.heartOpacity));
        skyArea.draw ([this, now] (juce::Graphics& sky) { shootingStars.paint (sky, picture (Pictures::shootingStar), now); });
    }
    else
    {
        // The stars are born and leave as the time passes, whatever the paint shows.
        g.saveState();
        g.reduceClipRegion (skyVisibleBounds);
        shootingStars.paint (g, picture (Pictures::shootingStar), now);
        g.restoreState();
    }
    windowLights.shuffleIfDue (now);

    const auto parts = stillParts();
    skylineLayer.update (parts.litWindows, getLocalBounds(), [this] (juce::Graphics& layer) { paintSkyline (layer); });
    panelLayer.update (parts.panel, getLocalBounds(), [this, mainValue, monitoring] (juce::Graphics& layer)
    {
        paintPanel (layer, mainValue, monitoring);
        paintLogo (layer, mainValue);
    });

    if (paintsSky)
    {
        skyArea.blend (skylineLayer.getImage(), {});
        skyArea.blend (panelLayer.getImage(), {});
        skyArea.placeInto (g);
    }

    const auto lightsBounds = pulsingLightsBounds();
    const auto meterShown = kaver::isOn (*audioProcessor.enableParameter);
    if (g.clipRegionIntersects (lightsBounds))
    {
        const auto elapsed = now - animationStartTime;
        lightsArea.begin (lightsBounds);
        lightsArea.blend (skylineLayer.getImage(), {});
        lightsArea.blend (picture (Pictures::cityBokeh1).getDoubled(), layout::pulsingLights, opacityLevel (pulse (elapsed, 4000)));
        lightsArea.blend (picture (Pictures::cityBokeh2).getDoubled(), layout::pulsingLights, opacityLevel (pulse (elapsed, 3500)));
        lightsArea.blend (picture (Pictures::cityBokeh3).getDoubled(), layout::pulsingLights, opacityLevel (pulse (elapsed, 2400)));
        lightsArea.blend (panelLayer.getImage(), {});
        if (meterShown)
            lightsArea.blend (meter.imageFor (static_cast<float> (vintrel::ComposedArea::pixelsPerUnit)), layout::meterPicture);
        lightsArea.placeInto (g);
    }

    g.saveState();
    g.excludeClipRegion (skyVisibleBounds);
    g.excludeClipRegion (lightsBounds);
    skylineLayer.placeInto (g);
    panelLayer.placeInto (g);
    paintMeter (g);
    g.restoreState();
}

void VintrelAudioProcessorEditor::paintSkyline (juce::Graphics& g)
{
    namespace layout = vintrel::layout;
    kaver::drawPictureAt (g, picture (Pictures::citySkyline), 0, 0);

    const Pictures::Picture* const windowPatterns[] = { &Pictures::cityWindows1, &Pictures::cityWindows2,
                                                        &Pictures::cityWindows3, &Pictures::cityWindows4 };
    for (int pattern = 0; pattern < vintrel::WindowLights::patternCount; ++pattern)
        if (windowLights.isLit (pattern))
            kaver::drawPictureAt (g, picture (*windowPatterns[pattern]), layout::windowPatterns.x,
                                  layout::windowPatterns.y);
}

void VintrelAudioProcessorEditor::paintCityLights (juce::Graphics& g, juce::int64 now)
{
    namespace layout = vintrel::layout;
    const auto elapsed = now - animationStartTime;
    drawWithOpacity (g, picture (Pictures::cityBokeh1), layout::pulsingLights, pulse (elapsed, 4000));
    drawWithOpacity (g, picture (Pictures::cityBokeh2), layout::pulsingLights, pulse (elapsed, 3500));
    drawWithOpacity (g, picture (Pictures::cityBokeh3), layout::pulsingLights, pulse (elapsed, 2400));
}

void VintrelAudioProcessorEditor::paintPanel (juce::Graphics& g, double mainValue, bool monitoring)
{
    namespace layout = vintrel::layout;

    kaver::drawPictureAt (g, picture (Pictures::frontPanel), 0, 0);
    if (audioProcessor.isDecibel.load (std::memory_order_relaxed))
        kaver::drawPictureAt (g, picture (Pictures::unitBadgeDb), layout::decibelBadge.x, layout::decibelBadge.y);

    const auto stage = juce::jmax (0, stageLabelFrames - 1 - static_cast<int> (mainValue * 10));
    drawFrame (g, picture (Pictures::stageLabelsStrip), stageLabelFrames, stage, layout::stageLabel);
    drawWithOpacity (g, picture (Pictures::warmBallGlow), layout::warmBall, static_cast<float> (mainValue));

    kaver::drawPictureAt (g, picture (Pictures::cyanStarOutline), layout::cyanStar.x, layout::cyanStar.y);
    drawWithOpacity (g, picture (Pictures::cyanStarGlow), layout::cyanStar,
                     static_cast<float> (outputSlider->getValue()));
    kaver::drawPictureAt (g, picture (Pictures::pinkStarOutline), layout::pinkStar.x, layout::pinkStar.y);
    drawWithOpacity (g, picture (Pictures::pinkStarGlow), layout::pinkStar,
                     static_cast<float> (warmthSlider->getValue()));

    setNumberDisplay (g, layout::mainReadout.x, layout::mainReadout.y, false, 5, mainDisplayValue);
    setNumberDisplay (g, layout::warmthReadout.x, layout::warmthReadout.y, false, 5, warmthDisplayValue);

    const auto outputLabels = picture (Pictures::outputLabelsStrip);
    if (! monitoring)
    {
        setNumberDisplay (g, layout::outputReadout.x, layout::outputReadout.y, false, 5, outputDisplayValue);
        drawFrame (g, outputLabels, outputLabelFrames, 0, layout::outputLabel);
    }
    else
    {
        kaver::drawPictureAt (g, picture (Pictures::monitorMonWord), layout::monitorWord.x, layout::monitorWord.y);
        drawFrame (g, outputLabels, outputLabelFrames, 1, layout::outputLabel);
    }
}

// The level picture at the screen's density, drawn at the first paint after a tick.
void VintrelAudioProcessorEditor::paintMeter (juce::Graphics& g)
{
    if (! kaver::isOn (*audioProcessor.enableParameter))
        return;

    namespace layout = vintrel::layout;
    const auto density = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& image = meter.imageFor (density);
    if (density <= 1.0f)
        g.drawImageAt (image, layout::meterPicture.x, layout::meterPicture.y);
    else
        kaver::drawPictureTransformed (g, image, juce::AffineTransform::scale (0.5f).translated (layout::meterPicture.toFloat()));
}

void VintrelAudioProcessorEditor::paintLogo (juce::Graphics& g, double mainValue)
{
    namespace layout = vintrel::layout;
    const auto mainOpacity = static_cast<float> (mainValue);
    kaver::drawPictureAt (g, picture (Pictures::logo), layout::logo.x, layout::logo.y);
    drawWithOpacity (g, picture (Pictures::logoNeonGlow), layout::logoGlow, mainOpacity);
    kaver::drawPictureAt (g, picture (Pictures::lightningBolt), layout::lightningBolt.x, layout::lightningBolt.y);
    drawWithOpacity (g, picture (Pictures::lightningBoltGlow), layout::lightningGlow, mainOpacity);
}
} // namespace vintrel
