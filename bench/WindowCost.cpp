/*
 * Measures what showing a plug-in editor costs, first by painting it into images in memory, then
 * by opening it in a real window and reading the process's CPU time. measureAndPrintWindowCost
 * takes one editor through both at scales 1 and 2 and prints the figures. paintTicks is the other
 * way in: it prints nothing and repeats a tick's paint for an instruction counter to watch. The
 * caller keeps ownership of the editor, which leaves the temporary window after each measurement
 * so that it can be measured again.
 */
#include "WindowCost.h"

#include "host/MessagePump.h"
#include "shared/gui/PluginWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <vector>

namespace juce::detail
{
// JUCE's Linux event loop step (defined in juce_events): with false it waits in the system until
// a message arrives.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce::detail

namespace bench
{
namespace
{
// The message loop as a host runs it, asleep in the system until a timer, a repaint or an X event
// arrives; a loop that polled the queue every millisecond would add a thousand wake-ups a second
// to what the window is measured to cost.
void runMessagesAsAHostFor (int milliseconds)
{
    // The time is checked only between dispatches, so the loop can run past its end by as long as
    // the last wait or message takes.
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        juce::detail::dispatchNextMessageOnSystemQueue (false);
}

double millisecondsOf (const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values: of 200, the one at index 100. The list must not be empty.
double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

// User plus system time of all the process's threads together, so only the difference between two
// calls says anything about a stretch of work.
double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (const timeval& t) { return static_cast<double> (t.tv_sec) + static_cast<double> (t.tv_usec) * 1e-6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}
} // namespace

PaintTimes measurePaint (juce::Component& editor, const juce::RectangleList<int>& animatedArea, int repaints, float scale)
{
    const auto screenWidth = juce::roundToInt (static_cast<float> (editor.getWidth()) * scale);
    const auto screenHeight = juce::roundToInt (static_cast<float> (editor.getHeight()) * scale);
    juce::Image canvas (juce::Image::RGB, screenWidth, screenHeight, true);
    const juce::Image fullWindowPicture (juce::Image::ARGB, screenWidth, screenHeight, true);
    const auto paintWhole = [&]
    {
        juce::Graphics g (canvas);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor.paintEntireComponent (g, true);
    };
    const auto paintAnimated = [&]
    {
        juce::Graphics g (canvas);
        g.addTransform (juce::AffineTransform::scale (scale));
        // Clipping after the transform means the area is given in the editor's units and scaled
        // along with the drawing.
        g.reduceClipRegion (animatedArea);
        editor.paintEntireComponent (g, true);
    };

    // The first paint decodes every picture into JUCE's image cache; it is reported on its own.
    const auto firstPaintMs = millisecondsOf (paintWhole);

    std::vector<double> paints, blits, ticks;
    for (int i = 0; i < repaints; ++i)
    {
        // Each round times all three kinds of paint, so a slow spell of the machine falls on all
        // of them and their ratios stay comparable.
        paints.push_back (millisecondsOf (paintWhole));
        ticks.push_back (millisecondsOf (paintAnimated));
        blits.push_back (millisecondsOf ([&] {
            juce::Graphics g (canvas);
            g.drawImageAt (fullWindowPicture, 0, 0);
        }));
    }
    // The values follow the field order of PaintTimes, where the blit is the baseline. Both median
    // and max_element need at least one repaint.
    return { firstPaintMs, median (paints), *std::max_element (paints.begin(), paints.end()), median (blits), median (ticks) };
}

double openWindowCoreShare (juce::Component& editor, int seconds)
{
    // In a host's window, which takes the editor's size at its scale.
    juce::Component window;
    window.addAndMakeVisible (editor);
    // The bounds in the parent include the editor's scale transform, which getWidth alone leaves
    // out: 420 x 572 at scale 2 makes a window of 840 x 1144.
    window.setSize (editor.getBoundsInParent().getWidth(), editor.getBoundsInParent().getHeight());
    window.addToDesktop (0);
    window.setVisible (true);
    host::runMessagesFor (500); // settle: the first paints decode the pictures

    const auto cpuBefore = processCpuSeconds();
    // Dividing by the measured time, not the requested one, keeps an overrun of the loop out of
    // the share: 0.5 s of CPU over 10,000 ms gives 0.05.
    const auto wallMs = millisecondsOf ([seconds] { runMessagesAsAHostFor (seconds * 1000); });
    const auto cpu = processCpuSeconds() - cpuBefore;

    window.removeChildComponent (&editor);
    return cpu / (wallMs / 1000.0);
}

double emptyWindowCoreShare (juce::Rectangle<int> size, int seconds)
{
    juce::Component empty;
    empty.setOpaque (true);
    empty.setSize (size.getWidth(), size.getHeight());
    return openWindowCoreShare (empty, seconds);
}

namespace
{
// Kept out of line so that callgrind can find it by name and count it without the timer's work.
// The area is scaled before clipping here, and rounded outwards to whole pixels: at 1.5, a span
// from 3 to 8 becomes 4.5 to 12 and is clipped as 4 to 12.
[[gnu::noinline]] void paintOneTick (juce::Component& editor, juce::Image& screen, const juce::RectangleList<int>& area,
                                     float scale)
{
    juce::RectangleList<int> screenArea;
    for (const auto& rectangle : area)
        screenArea.add ((rectangle.toFloat() * scale).getSmallestIntegerContainer());
    juce::Graphics g (screen);
    g.reduceClipRegion (screenArea);
    g.addTransform (juce::AffineTransform::scale (scale));
    editor.paintEntireComponent (g, true);
}
} // namespace

void paintTicks (juce::AudioProcessorEditor& editor, int count, float scale, const std::function<void()>& beforeTick)
{
    // The reference cast throws std::bad_cast for an editor that is not a PluginWindow, as there
    // is no animated area to ask for.
    auto& window = dynamic_cast<kaver::PluginWindow&> (editor);
    editor.setScaleFactor (scale);
    juce::Image screen (juce::Image::RGB, juce::roundToInt (static_cast<float> (editor.getWidth()) * scale),
                        juce::roundToInt (static_cast<float> (editor.getHeight()) * scale), true);
    // The window's first paint decodes the pictures and draws what stands still; not counted.
    {
        juce::Graphics g (screen);
        g.addTransform (juce::AffineTransform::scale (scale));
        editor.paintEntireComponent (g, true);
    }
    for (int tick = 0; tick < count; ++tick)
    {
        beforeTick();
        window.timerCallback();
        // The area is asked for afresh after the timer has run, so it belongs to the state about
        // to be painted.
        paintOneTick (editor, screen, window.animatedArea(), scale);
    }
}

bool countsTicks (int argc, char* argv[])
{
    // argc counts the program's name too, so more than 3 means that the count and the scale are
    // both there for paintTicksAsAsked to read unchecked.
    return argc > 3 && std::strcmp (argv[1], "--ticks") == 0;
}

void paintTicksAsAsked (juce::AudioProcessorEditor& editor, char* argv[], const std::function<void()>& beforeTick)
{
    paintTicks (editor, std::atoi (argv[2]), static_cast<float> (std::atof (argv[3])), beforeTick);
}

void printWindowCost (float scale, const PaintTimes& paint, double coreShare, double emptyWindowShare)
{
    std::printf (" at %.0f %%:\n", 100.0 * scale);
    std::printf ("  whole-window paint: median %.2f ms, worst %.2f ms (%.1f x one full-window blit, %.3f ms)\n",
                 paint.medianMs, paint.worstMs, paint.medianMs / paint.baselineMedianMs, paint.baselineMedianMs);
    std::printf ("  a tick's paint of the animated area: median %.2f ms\n", paint.tickMedianMs);
    std::printf ("  first paint, decoding every picture: %.1f ms\n", paint.firstPaintMs);
    std::printf ("  open window: %.1f %% of one core (an empty window of that size: %.1f %%)\n", 100.0 * coreShare,
                 100.0 * emptyWindowShare);
}

void measureAndPrintWindowCost (const char* name, juce::AudioProcessorEditor& editor, int argc, char* argv[])
{
    const auto openSeconds = argc > 1 ? std::atoi (argv[1]) : 10;
    std::printf ("%s window:\n", name);
    for (const auto scale : { 1.0f, 2.0f })
    {
        editor.setScaleFactor (scale);
        // The pointer cast gives null for any other editor, and the tick's paint then covers the
        // whole editor.
        const auto* window = dynamic_cast<const kaver::PluginWindow*> (&editor);
        const auto paint = measurePaint (editor, window != nullptr ? window->animatedArea() : editor.getLocalBounds(), 200, scale);
        const auto coreShare = openSeconds > 0 ? openWindowCoreShare (editor, openSeconds) : 0.0;
        // Takes the scaled bounds, so that the empty window is as large on screen as the editor's
        // was.
        const auto emptyShare = openSeconds > 0 ? emptyWindowCoreShare (editor.getBoundsInParent(), openSeconds) : 0.0;
        printWindowCost (scale, paint, coreShare, emptyShare);
    }
}
} // namespace bench
