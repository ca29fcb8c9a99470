// What Vintrel's open window costs: one whole repaint, and the share of a core at 20 repaints a
// second. Run under an X display: scripts/with-display build/bench/vintrel_window_benchmark [SECONDS]
// (the open window is watched for 10 s unless SECONDS says otherwise; 0 skips it).
#include "WindowCost.h"

#include "host/ScreenGrab.h"
#include "vintrel/window/PluginEditor.h"

using vintrel::VintrelAudioProcessor;
using vintrel::VintrelAudioProcessorEditor;

int main (int argc, char* argv[])
{
    host::ScreenGrab::initialiseForThreads();
    juce::ScopedJuceInitialiser_GUI juce;

    VintrelAudioProcessor processor;
    processor.mainParameter->setValueNotifyingHost (0.6f);
    processor.warmthParameter->setValueNotifyingHost (0.4f);
    processor.meterLevel = 0.7;
    VintrelAudioProcessorEditor editor (processor);
    editor.timerCallback();

    bench::measureAndPrintWindowCost ("Vintrel (350 x 600)", editor, argc, argv);
    return 0;
}
