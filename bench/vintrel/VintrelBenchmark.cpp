// Vintrel's engine and processor on the recording that `kaver-host bench` renders through every
// plug-in (scripts/performance makes it with demo/make-bench-recording), at the same settings and
// in the same unit, per stereo frame:
//
//   build/bench/vintrel_benchmark RECORDING.wav [--set id=value ...] [--runs N]
//
// --set takes a parameter as kaver-host does (dbMain=0.6). The processor run renders as
// kaver-host bench does (single precision, blocks of 512, into an output made beforehand,
// denormals flushed), on one processor prepared once, without the VST3 client around it. The engine
// run is the processor's calls to CDSP::processStretch alone, on the same samples, and the
// step-by-step version computes everything afresh for every sample, each on a fresh engine. The
// runs take turns, and each keeps its fastest run in CPU time of this thread. scripts/count-instructions counts the
// instructions of each run under callgrind.
#include "vintrel/ReferenceEngine.h"

#include "host/HostError.h"
#include "host/ParameterAssignment.h"
#include "host/Renderer.h"
#include "host/AudioFiles.h"
#include "vintrel/engine/DSP.h"
#include "vintrel/PluginProcessor.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <vector>

using vintrel::VintrelAudioProcessor;

namespace
{
constexpr int blockSize = 512;

// The recording as the processor's double-precision path sees it: each sample through float.
struct StereoInput
{
    explicit StereoInput (const host::Recording& recording) : sampleRate (recording.sampleRate)
    {
        const auto length = static_cast<size_t> (recording.audio.getNumSamples());
        const auto rightChannel = recording.audio.getNumChannels() > 1 ? 1 : 0;
        left.resize (length);
        right.resize (length);
        for (size_t i = 0; i < length; ++i)
        {
            left[i] = static_cast<float> (recording.audio.getSample (0, static_cast<int> (i)));
            right[i] = static_cast<float> (recording.audio.getSample (rightChannel, static_cast<int> (i)));
        }
    }

    size_t frames() const { return left.size(); }

    double sampleRate;
    std::vector<double> left, right;
};

struct Settings
{
    std::vector<host::ParameterAssignment> assignments;
    int runs = 5;
};

std::unique_ptr<VintrelAudioProcessor> makeProcessor (const Settings& settings)
{
    auto processor = std::make_unique<VintrelAudioProcessor>();
    for (const auto& assignment : settings.assignments)
        assignment.apply (*processor);
    return processor;
}

// What the processor hands the engine while the parameters stand still.
vintrel::CDSP::Controls controlsOf (const VintrelAudioProcessor& processor)
{
    return { static_cast<double> (processor.mainParameter->get()), static_cast<double> (processor.warmthParameter->get()),
             static_cast<double> (processor.outputParameter->get()), processor.monitorParameter->get() ? 1.0 : 0.0 };
}

// The three runs, each a function of its own so that callgrind can count it alone.
[[gnu::noinline]] void renderThroughEngine (const StereoInput& input, std::vector<double>& outLeft,
                                            std::vector<double>& outRight, const vintrel::CDSP::Controls& controls)
{
    const auto engine = std::make_unique<vintrel::CDSP>();
    for (size_t start = 0; start < input.frames(); start += blockSize)
    {
        const auto length = static_cast<int> (std::min<size_t> (blockSize, input.frames() - start));
        engine->processStretch (&input.left[start], &input.right[start], &outLeft[start], &outRight[start], length,
                                input.sampleRate, controls, false);
    }
}

// As kaver-host bench, on one processor prepared once.
[[gnu::noinline]] void renderThroughProcessor (VintrelAudioProcessor& processor, const host::Recording& recording,
                                               juce::AudioBuffer<double>& output)
{
    host::Renderer::processInto (processor, recording.audio, output, { recording.sampleRate, blockSize, false });
}

[[gnu::noinline]] void renderStepByStep (const StereoInput& input, std::vector<double>& outLeft,
                                         std::vector<double>& outRight, const vintrel::CDSP::Controls& controls)
{
    const auto engine = std::make_unique<ReferenceEngine>();
    for (size_t i = 0; i < input.frames(); ++i)
        engine->process (input.left[i], input.right[i], &outLeft[i], &outRight[i], input.sampleRate, controls.main,
                         controls.warmth, controls.output, controls.monitor, false);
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
    std::vector<double> fastest (runs.size(), std::numeric_limits<double>::infinity());
    for (int turn = 0; turn < turns; ++turn)
        for (size_t i = 0; i < runs.size(); ++i)
        {
            const auto start = threadSeconds();
            runs[i]();
            fastest[i] = std::min (fastest[i], threadSeconds() - start);
        }
    return fastest;
}

Settings parseSettings (int argc, char* argv[])
{
    Settings settings;
    for (int i = 2; i < argc; ++i)
    {
        const juce::String option (argv[i]);
        if (option == "--set" && i + 1 < argc)
            settings.assignments.push_back (host::ParameterAssignment::parse (argv[++i]));
        else if (option == "--runs" && i + 1 < argc)
            settings.runs = std::max (1, juce::String (argv[++i]).getIntValue());
        else
            throw host::HostError ("unknown option: " + option.toStdString());
    }
    return settings;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::cerr << "usage: vintrel_benchmark RECORDING.wav [--set id=value ...] [--runs N]\n";
        return 2;
    }

    try
    {
        const auto settings = parseSettings (argc, argv);
        const auto recording = host::AudioFiles::read (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
        const StereoInput input (recording);
        const auto processor = makeProcessor (settings);
        host::Renderer::prepare (*processor, recording.audio.getNumChannels(), { recording.sampleRate, blockSize, false });
        const auto controls = controlsOf (*processor);

        // Denormals flushed, as on a host's audio thread.
        const juce::ScopedNoDenormals noDenormals;
        std::vector<double> outLeft (input.frames()), outRight (input.frames());
        auto output = recording.audio;
        const auto seconds = fastestSecondsTakingTurns (
            { [&] { renderThroughEngine (input, outLeft, outRight, controls); },
              [&] { renderThroughProcessor (*processor, recording, output); },
              [&] { renderStepByStep (input, outLeft, outRight, controls); } },
            settings.runs);

        const auto frames = static_cast<double> (input.frames());
        const auto audioSeconds = frames / input.sampleRate;
        std::cout << juce::String (audioSeconds, 1) << " s of stereo audio at " << input.sampleRate << " Hz ("
                  << juce::File (argv[1]).getFileName() << "), " << input.frames() << " frames; Level "
                  << juce::String (controls.main, 3) << ", Warmth " << juce::String (controls.warmth, 3) << ", Output "
                  << juce::String (controls.output, 3) << (controls.monitor != 0 ? ", Monitor on" : "")
                  << "; blocks of " << blockSize << ", fastest of " << settings.runs << " runs\n\n"
                  << "| run | real-time factor | ns per stereo frame | CPU time / engine's |\n"
                  << "| --- | ---: | ---: | ---: |\n";
        const char* names[] = { "engine (CDSP::processStretch)", "processor, single precision",
                                "step-by-step version (ReferenceEngine)" };
        for (size_t i = 0; i < seconds.size(); ++i)
            std::cout << "| " << names[i] << " | " << juce::String (audioSeconds / seconds[i], 1) << " | "
                      << juce::String (1e9 * seconds[i] / frames, 1) << " | " << juce::String (seconds[i] / seconds[0], 2)
                      << " |\n";
        return 0;
    }
    catch (const host::HostError& error)
    {
        std::cerr << "vintrel_benchmark: " << error.what() << "\n";
        return 1;
    }
}
