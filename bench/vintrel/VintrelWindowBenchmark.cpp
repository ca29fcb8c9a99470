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

using vintrel::VintrelAudioProcessor;
using vintrel::VintrelAudioProcessorEditor;

namespace
{
juce::int64 benchNow = 1'700'000'000'000;

juce::int64 benchClock()
{
    return benchNow;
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
    const auto countingTicks = bench::countsTicks (argc, argv);
    VintrelAudioProcessorEditor editor (processor, countingTicks ? &benchClock : vintrel::wallClockMilliseconds);
    editor.timerCallback();

    if (countingTicks)
        bench::paintTicksAsAsked (editor, argv, [] { benchNow += 50; });
    else
        bench::measureAndPrintWindowCost ("Vintrel (350 x 600)", editor, argc, argv);
    return 0;
}
