// What Vintrel's open window costs: one whole repaint, and the share of a core at 20 repaints a
// second. Run under an X display: scripts/with-display build/bench/vintrel_window_benchmark [SECONDS]
// (the open window is watched for 10 s unless SECONDS says otherwise; 0 skips it).
//
// With --ticks COUNT SCALE (1 or 2) it instead repaints COUNT times what a tick repaints while
// only the animation moves, on a clock that steps 50 ms a tick, and prints nothing: run under
// callgrind with --toggle-collect='*paintOneTick*' and divide the collected instructions by COUNT
// for the instructions of one tick's paint (see README).
#include "WindowCost.h"

#include "host/ScreenGrab.h"
#include "vintrel/window/PluginEditor.h"

#include <cstdlib>
#include <cstring>

using vintrel::VintrelAudioProcessor;
using vintrel::VintrelAudioProcessorEditor;

namespace
{
juce::int64 benchNow = 1'700'000'000'000;

juce::int64 benchClock()
{
    return benchNow;
}

// What a tick repaints, painted as the window's peer paints it: the window and its controls,
// clipped to the animated area in the screen's pixels, then scaled.
[[gnu::noinline]] void paintOneTick (juce::Component& editor, juce::Image& screen, const juce::RectangleList<int>& area, float scale)
{
    juce::RectangleList<int> screenArea;
    for (const auto& rectangle : area)
        screenArea.add ((rectangle.toFloat() * scale).getSmallestIntegerContainer());
    juce::Graphics g (screen);
    g.reduceClipRegion (screenArea);
    g.addTransform (juce::AffineTransform::scale (scale));
    editor.paintEntireComponent (g, true);
}

void paintTicks (VintrelAudioProcessorEditor& editor, int count, float scale)
{
    editor.setScaleFactor (scale);
    juce::Image screen (juce::Image::RGB, juce::roundToInt (350 * scale), juce::roundToInt (600 * scale), true);
    // The window's first paint decodes the pictures and draws what stands still; not counted.
    {
        juce::Graphics g (screen);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor.paintEntireComponent (g, true);
    }
    for (int tick = 0; tick < count; ++tick)
    {
        benchNow += 50;
        editor.timerCallback();
        paintOneTick (editor, screen, editor.animatedArea(), scale);
    }
}
} // namespace

int main (int argc, char* argv[])
{
    host::ScreenGrab::initialiseForThreads();
    juce::ScopedJuceInitialiser_GUI juce;

    VintrelAudioProcessor processor;
    processor.mainParameter->setValueNotifyingHost (0.6f);
    processor.warmthParameter->setValueNotifyingHost (0.4f);
    processor.meterLevel = 0.7;
    const auto countingTicks = argc > 3 && std::strcmp (argv[1], "--ticks") == 0;
    VintrelAudioProcessorEditor editor (processor, countingTicks ? &benchClock : vintrel::wallClockMilliseconds);
    editor.timerCallback();

    if (countingTicks)
        paintTicks (editor, std::atoi (argv[2]), static_cast<float> (std::atof (argv[3])));
    else
        bench::measureAndPrintWindowCost ("Vintrel (350 x 600)", editor, argc, argv);
    return 0;
}
