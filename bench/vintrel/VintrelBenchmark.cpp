// Real-time factors of Vintrel's engine and processor, stereo, next to a plain copy loop and the
// step-by-step engine that recomputes every coefficient for every sample.
#include "BenchmarkRuns.h"

#include "vintrel/ReferenceEngine.h"

#include "vintrel/engine/DSP.h"
#include "vintrel/PluginProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr int blockSize = 512;
constexpr int engineTurns = 15;

bench::StereoAudio music (double sampleRate, double seconds)
{
    return { sampleRate, seconds, [] (double t)
             {
                 return std::pair { 0.5 * std::sin (2 * M_PI * 110 * t) + 0.2 * std::sin (2 * M_PI * 2200 * t) * std::sin (7 * t),
                                    0.5 * std::sin (2 * M_PI * 165 * t) + 0.2 * std::sin (2 * M_PI * 3300 * t) * std::cos (5 * t) };
             } };
}

// Automation moves a control every 4096 samples; otherwise the controls stand still.
double mainAt (size_t index) { return 0.5 + 0.001 * static_cast<double> ((index / 4096) % 100); }

// A fresh engine of the given type, fed the whole audio by process (engine).
template <typename Engine, typename Process>
std::function<void()> engineRun (Process&& process)
{
    return [process]
    {
        const auto engine = std::make_unique<Engine>();
        process (*engine);
    };
}

struct Output
{
    explicit Output (size_t length) : left (length), right (length) {}
    std::vector<double> left, right;
};

std::function<void()> engineInBlocks (const bench::StereoAudio& audio, Output& out)
{
    return engineRun<vintrel::CDSP> ([&audio, &out] (vintrel::CDSP& engine)
    {
        std::vector<vintrel::CDSP::Controls> controls (blockSize);
        for (size_t start = 0; start < audio.size(); start += blockSize)
        {
            const auto length = std::min (static_cast<size_t> (blockSize), audio.size() - start);
            for (size_t i = 0; i < length; ++i)
                controls[i] = { mainAt (start + i), 0.3, 0.9, 0.0 };
            engine.processBlock (&audio.left[start], &audio.right[start], &out.left[start], &out.right[start],
                                 static_cast<int> (length), audio.sampleRate, controls.data(), false);
        }
        bench::keep (out.left.back());
    });
}

std::function<void()> engineBySample (const bench::StereoAudio& audio, Output& out)
{
    return engineRun<vintrel::CDSP> ([&audio, &out] (vintrel::CDSP& engine)
    {
        for (size_t i = 0; i < audio.size(); ++i)
            engine.DoProcess (audio.left[i], audio.right[i], &out.left[i], &out.right[i], audio.sampleRate,
                              mainAt (i), 0.3, 0.9, 0.0, false);
        bench::keep (out.left.back());
    });
}

std::function<void()> stepByStep (const bench::StereoAudio& audio, Output& out)
{
    return engineRun<ReferenceEngine> ([&audio, &out] (ReferenceEngine& engine)
    {
        for (size_t i = 0; i < audio.size(); ++i)
            engine.process (audio.left[i], audio.right[i], &out.left[i], &out.right[i], audio.sampleRate,
                            mainAt (i), 0.3, 0.9, 0.0, false);
        bench::keep (out.left.back());
    });
}

// Seconds of processor time this thread has used: unlike the wall clock, it does not count the
// time the thread waits while others use the processor.
double threadSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double> (now.tv_sec) + 1e-9 * static_cast<double> (now.tv_nsec);
}

// The runs take turns, so that on a shared machine they all meet the same disturbances; each
// keeps the processor seconds of its fastest turn.
std::vector<double> fastestSecondsTakingTurns (const std::vector<std::function<void()>>& runs, int turns)
{
    std::vector<double> fastest (runs.size(), 1e30);
    for (int turn = 0; turn < turns; ++turn)
        for (size_t i = 0; i < runs.size(); ++i)
        {
            const auto start = threadSeconds();
            runs[i]();
            fastest[i] = std::min (fastest[i], threadSeconds() - start);
        }
    return fastest;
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

// An argument sets the seconds of audio per run (10 by default): a short run suits an instruction
// count under valgrind.
int main (int argc, char* argv[])
{
    const auto audioSeconds = argc > 1 ? std::max (0.1, std::atof (argv[1])) : 10.0;
    std::printf ("Vintrel, stereo, %.1f s of audio per run (fastest of several runs)\n", audioSeconds);
    for (const auto sampleRate : { 44100.0, 48000.0 })
    {
        const auto audio = music (sampleRate, audioSeconds);
        std::printf ("%.1f kHz\n", sampleRate / 1000);
        const auto copy = bench::copyLoop (audio);
        Output out (audio.size());
        const auto seconds = fastestSecondsTakingTurns ({ engineInBlocks (audio, out), engineBySample (audio, out),
                                                          stepByStep (audio, out) }, engineTurns);
        const bench::RealTimeFactor engine { "engine, 512-sample blocks (processBlock)", audio.seconds, seconds[0] };
        const bench::RealTimeFactor engineOneByOne { "engine, one sample per call (DoProcess)", audio.seconds, seconds[1] };
        const bench::RealTimeFactor reference { "step-by-step engine (all recomputed)", audio.seconds, seconds[2] };
        const auto doubleBlocks = processorRun<double> ("processBlock, double, 512-sample blocks", audio);
        const auto floatBlocks = processorRun<float> ("processBlock, float, 512-sample blocks", audio);

        copy.print();
        doubleBlocks.print (&copy);
        floatBlocks.print (&copy);
        std::printf ("  engines, processor time of the fastest of %d turns taken in turn:\n", engineTurns);
        engine.print();
        engineOneByOne.print();
        reference.print();
        std::printf ("  the engine runs %.2f x as fast as the step-by-step version (%.2f x one sample per call)\n",
                     reference.processingSeconds / engine.processingSeconds,
                     reference.processingSeconds / engineOneByOne.processingSeconds);
    }
    return 0;
}
