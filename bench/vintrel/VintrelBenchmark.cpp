// Real-time factors of Vintrel's engine and processor, stereo, next to a plain copy loop and the
// step-by-step engine that recomputes every coefficient for every sample.
#include "BenchmarkRuns.h"

#include "vintrel/ReferenceEngine.h"

#include "vintrel/DSP.h"
#include "vintrel/PluginProcessor.h"

#include <cmath>
#include <vector>

namespace
{
constexpr double audioSeconds = 10.0;
constexpr int blockSize = 512;

bench::StereoAudio music (double sampleRate)
{
    return { sampleRate, audioSeconds, [] (double t)
             {
                 return std::pair { 0.5 * std::sin (2 * M_PI * 110 * t) + 0.2 * std::sin (2 * M_PI * 2200 * t) * std::sin (7 * t),
                                    0.5 * std::sin (2 * M_PI * 165 * t) + 0.2 * std::sin (2 * M_PI * 3300 * t) * std::cos (5 * t) };
             } };
}

// Automation moves a control every 4096 samples; otherwise the controls stand still.
double mainAt (size_t index) { return 0.5 + 0.001 * static_cast<double> ((index / 4096) % 100); }

template <typename Engine>
bench::RealTimeFactor engineRun (const char* what, const bench::StereoAudio& audio, double sampleRate)
{
    std::vector<double> outLeft (audio.size()), outRight (audio.size());
    const auto seconds = bench::fastestSeconds ([&]
    {
        Engine engine;
        for (size_t i = 0; i < audio.size(); ++i)
        {
            if constexpr (std::is_same_v<Engine, vintrel::CDSP>)
                engine.DoProcess (audio.left[i], audio.right[i], &outLeft[i], &outRight[i], sampleRate, mainAt (i), 0.3, 0.9, 0.0, false);
            else
                engine.process (audio.left[i], audio.right[i], &outLeft[i], &outRight[i], sampleRate, mainAt (i), 0.3, 0.9, 0.0, false);
        }
        bench::keep (outLeft.back());
    }, 3);
    return { what, audioSeconds, seconds };
}

template <typename Sample>
bench::RealTimeFactor processorRun (const char* what, const bench::StereoAudio& audio)
{
    VintrelAudioProcessor processor;
    processor.mainParameter->setValueNotifyingHost (0.5f);
    processor.warmthParameter->setValueNotifyingHost (0.3f);
    return bench::processorRun<Sample> (what, processor, audio, blockSize);
}
} // namespace

int main()
{
    std::printf ("Vintrel, stereo, %.0f s of audio per run (fastest of several runs)\n", audioSeconds);
    for (const auto sampleRate : { 44100.0, 48000.0 })
    {
        const auto audio = music (sampleRate);
        std::printf ("%.1f kHz\n", sampleRate / 1000);
        const auto copy = bench::copyLoop (audio);
        const auto engine = engineRun<vintrel::CDSP> ("engine (CDSP::DoProcess)", audio, sampleRate);
        const auto stepByStep = engineRun<ReferenceEngine> ("step-by-step engine (all recomputed)", audio, sampleRate);
        const auto doubleBlocks = processorRun<double> ("processBlock, double, 512-sample blocks", audio);
        const auto floatBlocks = processorRun<float> ("processBlock, float, 512-sample blocks", audio);

        copy.print();
        engine.print (&copy);
        stepByStep.print (&copy);
        doubleBlocks.print (&copy);
        floatBlocks.print (&copy);
        std::printf ("  kept coefficients make the engine %.2f x as fast as the step-by-step version\n",
                     stepByStep.processingSeconds / engine.processingSeconds);
    }
    return 0;
}
