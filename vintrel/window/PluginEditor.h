#pragma once

#include "looks/CustomLookAndFeel.h"
#include "looks/CustomLookAndFeel_MonitorBtn.h"
#include "looks/CustomLookAndFeel_RotarySliderGreen.h"
#include "looks/CustomLookAndFeel_RotarySliderRed.h"
#include "looks/SharedLooks.h"
#include "scene/ComposedArea.h"
#include "scene/MeterPicture.h"
#include "scene/ShootingStars.h"
#include "scene/StillLayer.h"
#include "scene/WallClock.h"
#include "scene/WindowLights.h"
#include "shared/gui/PluginWindow.h"
#include "vintrel/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <optional>

namespace vintrel
{
// Vintrel's window: an animated night city behind a hardware panel, with five controls bound to
// the processor's parameters by name, three read-outs and a level picture. A 50 ms timer pulls
// the parameters back into the controls (without echoing them to the host) and repaints.
class VintrelAudioProcessorEditor : public kaver::PluginWindow
{
public:
    // Where the scene's animations take the time from, in milliseconds: the wall clock, or a
    // clock that a test sets.
    using Clock = juce::int64 (*)();

    explicit VintrelAudioProcessorEditor (VintrelAudioProcessor& owner,
                                          Clock clockToUse = vintrel::wallClockMilliseconds);
    ~VintrelAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The sky through the moon window, the pulsing city lights and the level picture.
    juce::RectangleList<int> animatedArea() const override;

    // The numbers the three read-outs show, as the last timer tick computed them.
    double getMainDisplayValue() const noexcept { return mainDisplayValue; }
    double getWarmthDisplayValue() const noexcept { return warmthDisplayValue; }
    double getOutputDisplayValue() const noexcept { return outputDisplayValue; }
    const vintrel::MeterPicture& getMeterPicture() const noexcept { return meter; }

private:
    juce::Component* createControl (const kaver::Control& control, const juce::String& name);
    void addClickArea (juce::ImageButton& button, const juce::String& componentId, const juce::Image& image);
    // Where the sky's drifting layers stand and how strongly the heart glows at a moment.
    struct SkyLayers
    {
        juce::Point<int> denseStars, sparseStars, bubbles; // tile corners
        float heartOpacity = 0.0f;
    };
    SkyLayers skyLayersAt (juce::int64 now, double mainValue) const;
    juce::Rectangle<int> pulsingLightsBounds() const;
    void paintSky (juce::Graphics& g, double mainValue, juce::int64 now);
    void paintDense (juce::Graphics& g, double mainValue, juce::int64 now, bool monitoring);
    void paintSkyline (juce::Graphics& g);
    void paintCityLights (juce::Graphics& g, juce::int64 now);
    void paintPanel (juce::Graphics& g, double mainValue, bool monitoring);
    void paintMeter (juce::Graphics& g);
    void paintLogo (juce::Graphics& g, double mainValue);
    void updateShownValues() override;
    void whileShowing() override;
    void repaintWhatChanged() override;
    bool windowButtonClicked (juce::Button& button) override;

    VintrelAudioProcessor& audioProcessor;

    // The looks outlive the controls they are attached to.
    CustomLookAndFeel mainSliderLook;
    CustomLookAndFeel_RotarySliderRed warmthLook;
    CustomLookAndFeel_RotarySliderGreen outputLook;
    CustomLookAndFeel_EnableBtn enableLook;
    CustomLookAndFeel_MonitorBtn monitorLook;
    CustomLookAndFeel_NoticationBtn noticeLook;

    std::unique_ptr<juce::ToggleButton> enableButton;
    juce::ImageButton unitButton;
    std::unique_ptr<juce::Slider> mainSlider;
    std::unique_ptr<juce::Slider> warmthSlider;
    std::unique_ptr<juce::Slider> outputSlider;
    std::unique_ptr<juce::ToggleButton> monitorButton;

    double mainDisplayValue = 0.0;
    double warmthDisplayValue = 0.0;
    double outputDisplayValue = 0.0;

    // Everything the paint shows that does not follow the clock; while it stays the same, a tick
    // repaints only the animation. The skyline's lit windows and the panel change apart, so each
    // of their layers is drawn afresh only when its own part changes.
    struct PanelState
    {
        std::array<double, 6> values {};
        std::array<bool, 4> switches {};
        bool operator== (const PanelState& other) const { return values == other.values && switches == other.switches; }
    };
    using LitWindows = std::array<bool, vintrel::WindowLights::patternCount>;
    struct StillParts
    {
        PanelState panel;
        LitWindows litWindows {};
        bool operator== (const StillParts& other) const { return panel == other.panel && litWindows == other.litWindows; }
    };
    StillParts stillParts() const;
    std::optional<StillParts> lastStillParts;
    vintrel::StillLayer<LitWindows> skylineLayer;
    vintrel::StillLayer<PanelState> panelLayer;

    vintrel::ComposedArea skyArea, lightsArea;
    vintrel::MeterPicture meter;
    vintrel::ShootingStars shootingStars;
    vintrel::WindowLights windowLights;
    const Clock clock;
    juce::int64 animationStartTime = 0;

    // Only the moon window of the skyline shows the sky behind it: the sky's layers are painted
    // there alone, which changes no pixel and saves most of the window's blending.
    juce::Rectangle<int> skyVisibleBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VintrelAudioProcessorEditor)
};
} // namespace vintrel
