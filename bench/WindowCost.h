#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace bench
{
// What a plug-in window costs at a display scale (1 on an ordinary screen, 2 at 200 %): the time of
// one whole repaint, measured in-process by painting the editor into an image of the screen's
// pixels, next to a plain blit of one full-window picture of those pixels in the same run; and the
// share of one core the process uses while the window is open on the X display.
struct PaintTimes
{
    double firstPaintMs, medianMs, worstMs, baselineMedianMs, tickMedianMs;
};

// `animatedArea` is what a tick repaints while only the animation moves, in the editor's units.
PaintTimes measurePaint (juce::Component& editor, const juce::RectangleList<int>& animatedArea, int repaints, float scale);

// Shows the component in a top-level window for the given time with the message loop running as
// a host's does (asleep until something arrives), and returns the process's CPU time over that
// time as a share of one core (0 ... 1).
double openWindowCoreShare (juce::Component& editor, int seconds);

// The same for a window of that size that paints nothing of its own: what JUCE and the display
// cost the process whatever the window shows, measured in the same run.
double emptyWindowCoreShare (juce::Rectangle<int> size, int seconds);

void printWindowCost (float scale, const PaintTimes& paint, double coreShare, double emptyWindowShare);

// What a tick repaints while only the animation moves, COUNT times at the scale (1 or 2), as the
// window's peer paints it: the window and its controls clipped to the animated area in the
// screen's pixels. Before each, beforeTick moves the clock on if the window has one; then the
// window's timer runs. Prints nothing: run under callgrind with --toggle-collect='*paintOneTick*'
// and divide the collected instructions by COUNT for the instructions of one tick's paint.
void paintTicks (juce::AudioProcessorEditor& editor, int count, float scale, const std::function<void()>& beforeTick);

// With --ticks COUNT SCALE as its arguments a window benchmark counts ticks (paintTicks) instead
// of printing the window's cost.
bool countsTicks (int argc, char* argv[]);
void paintTicksAsAsked (juce::AudioProcessorEditor& editor, char* argv[], const std::function<void()>& beforeTick);

// What both window benchmarks do with their editor, told the display scale as a host tells it,
// at 100 % and at 200 %: 200 measured repaints, then the open window watched for the seconds that
// the first argument gives (10 by default, 0 skips it); prints both.
void measureAndPrintWindowCost (const char* name, juce::AudioProcessorEditor& editor, int argc, char* argv[]);
} // namespace bench
