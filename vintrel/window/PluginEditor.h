#pragma once

#include "looks/CustomLookAndFeel.h"
#include "looks/CustomLookAndFeel_MonitorBtn.h"
#include "looks/CustomLookAndFeel_RotarySliderGreen.h"
#include "looks/CustomLookAndFeel_RotarySliderRed.h"
#include "looks/SharedLooks.h"
#include "scene/MeterPicture.h"
#include "scene/ScenePainter.h"
#include "scene/SceneState.h"
#include "scene/ShootingStars.h"
#include "scene/WallClock.h"
#include "scene/WindowLights.h"
#include "shared/gui/PluginWindow.h"
#include "vintrel/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace vintrel
{
// Vintrel's window: an animated night city behind a hardware panel, with five controls bound to
// the processor's parameters by id, three read-outs and a level picture. A 50 ms timer pulls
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

    // Every layer of the scene drawn by the renderer one after the other, as paint shows them
    // through its kept and composed images.
    void paintLayerByLayer (juce::Graphics& g) const;

    // The numbers the three read-outs show, as the last timer tick computed them.
    double getMainDisplayValue() const noexcept { return mainDisplayValue; }
    double getWarmthDisplayValue() const noexcept { return warmthDisplayValue; }
    double getOutputDisplayValue() const noexcept { return outputDisplayValue; }
    const vintrel::MeterPicture& getMeterPicture() const noexcept { return meter; }

private:
    juce::Component* createControl (const kaver::Control& control, const juce::String& name);
    void addClickArea (juce::ImageButton& button, const juce::String& componentId, const juce::Image& image);
    // The animations' state at the tick: the windows' lights shuffled and the shooting stars
    // born and forgotten when due.
    void advanceAnimations (juce::int64 now);
    vintrel::SceneState sceneStateAt (juce::int64 now) const;
    void updateShownValues() override;
    void whileShowing() override;
    void repaintWhatChanged() override;
    bool windowButtonClicked (juce::Button& button) override;

    VintrelAudioProcessor& audioProcessor;

    // The looks outlive the controls they are attached to.
    CustomLookAndFeel mainLook;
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

    // Everything the paint shows that does not follow the clock, and the badge over it; while it
    // stays the same, a tick repaints only the animation.
    struct StillParts
    {
        vintrel::SceneState::Still scene;
        bool noticeShown = false;
        bool operator== (const StillParts& other) const { return scene == other.scene && noticeShown == other.noticeShown; }
    };
    std::optional<StillParts> lastStillParts;

    vintrel::MeterPicture meter;
    vintrel::ShootingStars shootingStars;
    vintrel::WindowLights windowLights;
    vintrel::ScenePainter scene { readout, meter, shootingStars };
    const Clock clock;
    juce::int64 animationStartTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VintrelAudioProcessorEditor)
};
} // namespace vintrel
