#pragma once

#include "ControlBinding.h"
#include "DigitReadout.h"
#include "DecodedPictures.h"
#include "WindowZoom.h"
#include "shared/processing/EffectProcessor.h"
#include "shared/update/Product.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace kaver
{
// What both plug-ins' windows do alike: controls bound to the parameters through the control
// table, read-outs drawn from digit strips, a logo and an update badge that open the about box,
// a 50 ms timer that pulls the parameters back and repaints, and the scale the window draws at
// (the host's display scale, or the user's zoom). Each window adds its own pictures, controls and
// buttons.
class PluginWindow : public juce::AudioProcessorEditor,
                     public juce::Timer,
                     public juce::Button::Listener
{
public:
    PluginWindow (EffectProcessor& processor, ControlTable controls, const Product& product, DigitReadout readout);
    ~PluginWindow() override;

    // Every tick: the bound controls show their parameters and the window takes the values it
    // shows (updateShownValues); while it is on screen, the badge follows the update flag, the
    // window refreshes what moves (whileShowing) and repaints what changed (repaintWhatChanged).
    void timerCallback() override;

    // The logo and the badge open the about box; a click the window does not take as its own
    // (windowButtonClicked) goes to the switch's parameter, if it is a bound switch.
    void buttonClicked (juce::Button* button) override;

    // The float parameter the slider is bound to, or null.
    juce::AudioParameterFloat* getParameterForSlider (juce::Slider* slider);

    void setNumberDisplay (juce::Graphics& g, int x, int y, bool asInteger, int width, double value);
    void drawNum (juce::Graphics& g, int x, int y, char c);

    void showAboutDialog();

    // The host's display scale, or the user's zoom where the host states none.
    void setScaleFactor (float newScale) override;

    // What a tick repaints while nothing but the animation changes: the whole window, unless a
    // window knows where its animation lies.
    virtual juce::RectangleList<int> animatedArea() const { return getLocalBounds(); }

protected:
    // The last step of a window's constructor, once its controls are in place: its size in its
    // own units, the timer's interval, and the zoom the window opens at.
    void open (int width, int height, int timerIntervalMs);

    virtual void updateShownValues() = 0;
    virtual void whileShowing() {}
    // What the tick repaints while the window is on screen: everything, unless a window knows
    // better what moved.
    virtual void repaintWhatChanged() { repaint(); }
    virtual bool windowButtonClicked (juce::Button&) { return false; }

    // Called first by a window's destructor, before its looks go: every child lets go of its
    // look, whichever control it is, so that no control is left holding a look about to go.
    void detachLooks();
    void closeDialogs();

    ControlBinding binding;
    const DigitReadout readout;
    juce::ImageButton logoButton;
    juce::ImageButton noticeButton;

private:
    EffectProcessor& processor;
    const Product& product;
    std::unique_ptr<juce::AlertWindow> updateWindow, aboutWindow;
    WindowZoom zoom;
    PicturesKeptDecoded picturesKeptDecoded;
};
} // namespace kaver
