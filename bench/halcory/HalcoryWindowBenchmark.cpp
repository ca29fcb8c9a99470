// What Halcory's open window costs: one whole repaint with every layer showing (read-outs, sign,
// LED row and peak lamp lit), and the share of a core at 20 repaints a second. Run under an X
// display: scripts/with-display build/bench/halcory_window_benchmark [SECONDS]
// (the open window is watched for 10 s unless SECONDS says otherwise; 0 skips it).
//
// With --ticks COUNT SCALE (1 or 2) it instead repaints COUNT times what a tick repaints, and
// prints nothing: run under callgrind with --toggle-collect='*paintOneTick*' and divide the
// collected instructions by COUNT for the instructions of one tick's paint (see README).
#include "WindowCost.h"

#include "halcory/window/PluginEditor.h"
#include "host/ScreenGrab.h"

using halcory::HalcoryAudioProcessor;
using halcory::HalcoryAudioProcessorEditor;

int main (int argc, char* argv[])
{
    host::ScreenGrab::initialiseForThreads();
    juce::ScopedJuceInitialiser_GUI juce;

    HalcoryAudioProcessor processor;
    processor.ampParameter->setValueNotifyingHost (0.5f);
    processor.mainParameter->setValueNotifyingHost (0.9f);
    // A voice as the audio thread would report it: both lamps stay lit, so every paint draws them.
    processor.dsp.signalDetected = true;
    processor.dsp.preAmpPeak = true;
    HalcoryAudioProcessorEditor editor (processor);
    editor.timerCallback();

    if (bench::countsTicks (argc, argv))
        bench::paintTicksAsAsked (editor, argv, [] {});
    else
        bench::measureAndPrintWindowCost ("Halcory (420 x 572)", editor, argc, argv);
    return 0;
}
