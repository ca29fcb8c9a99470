#pragma once

#include "halcory/PluginProcessor.h"
#include "looks/CustomLookAndFeel_MainSlider.h"
#include "looks/CustomLookAndFeel_MuteBtn.h"
#include "looks/CustomLookAndFeel_RatioRotarySlider.h"
#include "looks/CustomLookAndFeel_RotarySlider.h"
#include "looks/SharedButtonLooks.h"
#include "shared/gui/PluginWindow.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>

namespace halcory
{
// Halcory's 420 x 572 panel. Each control is bound to its parameter by id; user changes go to
// the host inside change gestures, and a 50 ms timer pulls the parameters and the processor's
// lamps back without notification, so nothing echoes.
class HalcoryAudioProcessorEditor : public kaver::PluginWindow
{
public:
    explicit HalcoryAudioProcessorEditor (HalcoryAudioProcessor& processorToEdit);
    ~HalcoryAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The LED row and the peak lamp: what a tick repaints while only a lamp is lit or fading.
    juce::RectangleList<int> animatedArea() const override;

private:
    juce::Component* createControl (const kaver::Control& control, const juce::String& name);
    void setUpImageButton (juce::ImageButton& button);
    void paintReadouts (juce::Graphics& g);
    void paintLamps (juce::Graphics& g);
    static juce::Rectangle<int> signalLedsArea();
    static juce::Rectangle<int> peakLampArea();
    void updateShownValues() override;
    void repaintWhatChanged() override;
    bool windowButtonClicked (juce::Button& button) override;

    HalcoryAudioProcessor& audioProcessor;

    // The looks outlive the controls that use them: declared first, destroyed last.
    CustomLookAndFeel_MainSlider mainLook;
    CustomLookAndFeel_RotarySlider ampLook, sensLook;
    CustomLookAndFeel_RatioRotarySlider ratioLook;
    CustomLookAndFeel_EnableBtn enableLook;
    CustomLookAndFeel_MuteBtn muteLook;
    CustomLookAndFeel_NoticationBtn noticeLook;

    std::unique_ptr<juce::Slider> mainSlider, ampSlider, sensSlider, ratioSlider;
    double signalLampLevel = 0; // opacity of the LED row, decaying per paint
    double peakLampLevel = 0;   // opacity of the PreAmp peak lamp, decaying per paint
    float signalLampShown = 0.0f, peakLampShown = 0.0f; // the opacities the last paint drew them at
    std::unique_ptr<juce::ToggleButton> enableButton, muteButton;
    juce::ImageButton autoDetectButton; // invisible: paint() draws its pressed picture
    double ampDisplayValue = 0;    // PreAmp, dB
    double sensDisplayValue = 0;   // NoiseSens, percent
    double outputDisplayValue = 0; // OUTPUT, dB

    // What the panel's paint shows besides the lamps; while it stays the same, a tick repaints
    // only the lamps that are lit or still fading.
    struct Shown
    {
        double amp, sens, output;
        bool on, autoDetectHeld, noticeShown;
        bool operator== (const Shown& other) const
        {
            return amp == other.amp && sens == other.sens && output == other.output && on == other.on
                && autoDetectHeld == other.autoDetectHeld && noticeShown == other.noticeShown;
        }
    };
    std::optional<Shown> lastShown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HalcoryAudioProcessorEditor)
};
} // namespace halcory
