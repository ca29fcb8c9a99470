#include "WindowCost.h"

#include "host/MessagePump.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace bench
{
namespace
{
double millisecondsOf (const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    return values[values.size() / 2];
}

double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (const timeval& t) { return static_cast<double> (t.tv_sec) + static_cast<double> (t.tv_usec) * 1e-6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}
} // namespace

PaintTimes measurePaint (juce::Component& editor, int repaints)
{
    juce::Image canvas (juce::Image::RGB, editor.getWidth(), editor.getHeight(), true);
    const juce::Image fullWindowPicture (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

    // The first paint decodes every picture into JUCE's image cache; it is reported on its own.
    const auto firstPaintMs = millisecondsOf ([&] {
        juce::Graphics g (canvas);
        editor.paintEntireComponent (g, true);
    });

    std::vector<double> paints, blits;
    for (int i = 0; i < repaints; ++i)
    {
        paints.push_back (millisecondsOf ([&] {
            juce::Graphics g (canvas);
            editor.paintEntireComponent (g, true);
        }));
        blits.push_back (millisecondsOf ([&] {
            juce::Graphics g (canvas);
            g.drawImageAt (fullWindowPicture, 0, 0);
        }));
    }
    return { firstPaintMs, median (paints), *std::max_element (paints.begin(), paints.end()), median (blits) };
}

double openWindowCoreShare (juce::Component& editor, int seconds)
{
    editor.addToDesktop (0);
    editor.setVisible (true);
    host::runMessagesFor (500); // settle: the first paints decode the pictures

    const auto cpuBefore = processCpuSeconds();
    const auto wallMs = millisecondsOf ([seconds] { host::runMessagesFor (seconds * 1000); });
    const auto cpu = processCpuSeconds() - cpuBefore;

    editor.removeFromDesktop();
    return cpu / (wallMs / 1000.0);
}

void printWindowCost (const char* name, const PaintTimes& paint, double coreShare)
{
    std::printf ("%s window:\n", name);
    std::printf ("  whole-window paint: median %.2f ms, worst %.2f ms (%.1f x one full-window blit, %.3f ms)\n",
                 paint.medianMs, paint.worstMs, paint.medianMs / paint.baselineMedianMs, paint.baselineMedianMs);
    std::printf ("  first paint, decoding every picture: %.1f ms\n", paint.firstPaintMs);
    std::printf ("  open window: %.1f %% of one core\n", 100.0 * coreShare);
}

void measureAndPrintWindowCost (const char* name, juce::Component& editor, int argc, char* argv[])
{
    const auto openSeconds = argc > 1 ? std::atoi (argv[1]) : 10;
    const auto paint = measurePaint (editor, 200);
    const auto coreShare = openSeconds > 0 ? openWindowCoreShare (editor, openSeconds) : 0.0;
    printWindowCost (name, paint, coreShare);
}
} // namespace bench
