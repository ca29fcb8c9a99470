// Halcory's window repainted only where its ticks and controls ask, as its peer repaints it:
// after every change it shows what a window opened afresh shows. An area that changed but was
// not asked for (a lamp left at its last fading step, a read-out, the panel behind the power
// switch) fails this.
#include "support/RecordingGraphics.h"

#include "halcory/window/EditorLayout.h"
#include "halcory/window/PluginEditor.h"

#include <gtest/gtest.h>

#include <functional>

using halcory::HalcoryAudioProcessor;
using halcory::HalcoryAudioProcessorEditor;

namespace
{
// Stands between the window and its peer and keeps the areas the window asks to have repainted;
// the test paints them itself, as the peer would at its next frame.
class RepaintedAreas : public juce::CachedComponentImage
{
public:
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        areas.add (everything);
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}

    juce::Rectangle<int> everything;
    juce::RectangleList<int> areas;
};

enum ParameterIndex { enableIndex, mainIndex, ampIndex, ratioIndex, sensIndex, muteIndex };

class HalcoryRepaint : public ::testing::Test
{
protected:
    HalcoryRepaint()
    {
        editor.addToDesktop (0);
        editor.setVisible (true);
        repainted = new RepaintedAreas();
        repainted->everything = editor.getLocalBounds();
        editor.setCachedComponentImage (repainted);
        editor.timerCallback();
        screen = paintedWhole (editor);
    }
    ~HalcoryRepaint() override { editor.setCachedComponentImage (nullptr); }

    static juce::Image paintedWhole (juce::Component& window)
    {
        juce::Image image (juce::Image::RGB, window.getWidth(), window.getHeight(), true);
        juce::Graphics g (image);
        window.paintEntireComponent (g, true);
        return image;
    }

    // One tick, then what it asked for painted over the screen.
    void tick()
    {
        repainted->areas.clear();
        editor.timerCallback();
        paintOver (repainted->areas);
    }

    // The window painted over the screen within areas only, as its peer paints what was asked.
    void paintOver (const juce::RectangleList<int>& areas)
    {
        juce::Graphics g (screen);
        g.reduceClipRegion (areas);
        if (! g.isClipEmpty())
            editor.paintEntireComponent (g, true);
    }

    void set (int index, float value) { processor.getParameters()[index]->setValueNotifyingHost (value); }

    HalcoryAudioProcessor processor;
    HalcoryAudioProcessorEditor editor { processor };
    RepaintedAreas* repainted = nullptr; // owned by the editor
    juce::Image screen;
};

struct Change
{
    const char* label;
    std::function<void (HalcoryAudioProcessor&)> make;
    int ticks; // lamps fade over three paints, so four ticks bring one to rest
};

TEST_F (HalcoryRepaint, AfterEveryChangeTheWindowShowsWhatAFreshOneShows)
{
    const auto param = [] (int index, float value)
    { return [index, value] (HalcoryAudioProcessor& p) { p.getParameters()[index]->setValueNotifyingHost (value); }; };
    const auto lamps = [] (bool voice, bool peak)
    {
        return [voice, peak] (HalcoryAudioProcessor& p)
        {
            p.dsp.signalDetected = voice;
            p.dsp.preAmpPeak = peak;
        };
    };
    const Change changes[] = {
        { "both lamps lit", lamps (true, true), 2 },
        { "the voice gone: the LED row fades out", lamps (false, true), 4 },
        { "the peak gone too", lamps (false, false), 4 },
        { "PreAmp up", param (ampIndex, 0.75f), 1 },
        { "NoiseSens down", param (sensIndex, 0.2f), 1 },
        { "OUTPUT below 0 dB: the minus sign", param (mainIndex, 0.3f), 1 },
        { "the voice back", lamps (true, false), 2 },
        { "power off", param (enableIndex, 0.0f), 1 },
        { "power on, voice gone", [] (HalcoryAudioProcessor& p)
          {
              p.getParameters()[enableIndex]->setValueNotifyingHost (1.0f);
              p.dsp.signalDetected = false;
          }, 4 },
        { "Mute on", param (muteIndex, 1.0f), 1 },
    };
    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.label);
        change.make (processor);
        for (int i = 0; i < change.ticks; ++i)
            tick();

        HalcoryAudioProcessorEditor fresh (processor);
        fresh.setVisible (true);
        fresh.timerCallback();
        EXPECT_TRUE (kaver::testing::samePixels (screen, paintedWhole (fresh)));
    }
}

// A control redrawn alone between ticks (OUTPUT's fader under a drag) has the panel painted only
// behind it: a lamp fading meanwhile still comes to rest on the screen, at whichever step of its
// fade the control's paint comes.
TEST_F (HalcoryRepaint, ALampFadingWhileAControlIsRedrawnAloneComesToRest)
{
    for (int ticksBeforeTheControl = 0; ticksBeforeTheControl < 4; ++ticksBeforeTheControl)
    {
        SCOPED_TRACE (ticksBeforeTheControl);
        processor.dsp.signalDetected = true;
        tick();
        processor.dsp.signalDetected = false;
        for (int i = 0; i < ticksBeforeTheControl; ++i)
            tick();
        paintOver (halcory::layout::mainSlider.bounds);
        for (int i = 0; i < 4; ++i)
            tick();

        HalcoryAudioProcessorEditor fresh (processor);
        fresh.setVisible (true);
        fresh.timerCallback();
        EXPECT_TRUE (kaver::testing::samePixels (screen, paintedWhole (fresh)));
    }
}

// While nothing moves, a tick asks for nothing; a lit lamp is repainted, and only it.
TEST_F (HalcoryRepaint, AStillWindowAsksForNothingAndALitLampForItself)
{
    tick();
    tick();
    EXPECT_TRUE (repainted->areas.isEmpty()) << repainted->areas.getBounds().toString();

    processor.dsp.signalDetected = true;
    tick();
    EXPECT_FALSE (repainted->areas.isEmpty());
    EXPECT_TRUE (editor.animatedArea().containsRectangle (repainted->areas.getBounds()))
        << repainted->areas.getBounds().toString();
}
} // namespace
