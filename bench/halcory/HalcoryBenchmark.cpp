// Real-time factors of Halcory's engine and processor, stereo, next to a plain copy loop, and the
// cost of one Auto Detect measurement (a sum over half a second of history) at 192 kHz.
#include "BenchmarkRuns.h"

#include "halcory/ControlMapping.h"
#include "halcory/PluginProcessor.h"
#include "halcory/engine/DSP.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

using halcory::HalcoryAudioProcessor;

namespace
{
constexpr double audioSeconds = 10.0;
constexpr int blockSize = 512;
// A buffer a host records a voice live with: the full-scale hold acts most at such sizes.
constexpr int liveBlockSize = 64;

// Speech-like: a voice-band tone in 300 ms bursts with quieter passages, over a faint hum.
bench::StereoAudio speechLike (double sampleRate)
{
    return { sampleRate, audioSeconds, [] (double t)
             {
                 // The first 0.3 s of every half second are a burst, loud in one second and quiet
                 // in the next: t = 0.2 gives 0.3, t = 1.2 gives 0.03, and t = 0.4, between
                 // bursts, gives 0.001.
                 const auto level = std::fmod (t, 0.5) < 0.3 ? (std::fmod (t, 2.0) < 1.0 ? 0.3 : 0.03) : 0.001;
                 return std::pair { level * std::sin (2 * M_PI * 700 * t) + 0.0005 * std::sin (2 * M_PI * 50 * t),
                                    level * std::sin (2 * M_PI * 900 * t) + 0.0005 * std::sin (2 * M_PI * 60 * t) };
             } };
}

// The engine alone, as the processor drives it: each block copied into a buffer, as the processor
// rows' are, then one block start and one stretch.
bench::RealTimeFactor engineRun (const char* what, const bench::StereoAudio& audio, double sampleRate,
                                 size_t samplesPerBlock)
{
    std::vector<double> left (samplesPerBlock), right (samplesPerBlock);
    halcory::CDSP::BlockControls controls;
    controls.outputGain = halcory::ControlMapping::outputGain (0.7);
    controls.threshold = halcory::ControlMapping::threshold (0.6);

    const auto seconds = bench::fastestSeconds ([&]
    {
        halcory::CDSP engine;
        engine.setTimeCoefficients (sampleRate);
        for (size_t start = 0; start < audio.size(); start += samplesPerBlock)
        {
            const auto length = std::min (samplesPerBlock, audio.size() - start);
            std::copy_n (audio.left.begin() + static_cast<std::ptrdiff_t> (start), length, left.begin());
            std::copy_n (audio.right.begin() + static_cast<std::ptrdiff_t> (start), length, right.begin());
            engine.startBlock (left.data(), right.data(), static_cast<int> (length), sampleRate, controls);
            engine.processStretch (left.data(), right.data(), static_cast<int> (length), 0.8);
        }
        bench::keep (left.front());
    }, 3);
    return { what, audioSeconds, seconds };
}

// Each call makes its own processor with its settings untouched, so the float run inherits nothing
// from the double run.
template <typename Sample>
bench::RealTimeFactor processorRun (const char* what, const bench::StereoAudio& audio)
{
    HalcoryAudioProcessor processor;
    return bench::processorRun<Sample> (what, processor, audio, blockSize);
}

// One sample with a pending Auto Detect request, minus one without: the measurement itself.
double autoDetectMicroseconds (double sampleRate)
{
    halcory::CDSP engine;
    engine.setTimeCoefficients (sampleRate);
    engine.designDetectorFilters (sampleRate, true);
    double left = 0, right = 0;
    // One sample goes through before the clock starts, which keeps the cost of a first call out of
    // both loops.
    engine.DoProcess (0.1, 0.1, &left, &right, sampleRate, 0.1, 1.0, 0.001, false, 0.8, false);

    constexpr int measurements = 200;
    const auto withRequest = bench::fastestSeconds ([&]
    {
        for (int i = 0; i < measurements; ++i)
        {
            // Raised again before every call, so that each of the 200 samples carries a request.
            // The second loop makes the same calls without raising it, and what they share cancels
            // out in the subtraction.
            engine.autoDetectRequested = true;
            engine.DoProcess (0.1, 0.1, &left, &right, sampleRate, 0.1, 1.0, 0.001, false, 0.8, false);
        }
        bench::keep (engine.detectedThreshold);
    });
    const auto withoutRequest = bench::fastestSeconds ([&]
    {
        for (int i = 0; i < measurements; ++i)
            engine.DoProcess (0.1, 0.1, &left, &right, sampleRate, 0.1, 1.0, 0.001, false, 0.8, false);
        bench::keep (left);
    });
    // Seconds for all the calls become microseconds for one: 2.2 ms with requests and 0.2 ms
    // without give 2 ms / 200 = 10 us.
    return (withRequest - withoutRequest) / measurements * 1e6;
}
} // namespace

int main()
{
    std::printf ("Halcory, stereo, %.0f s of audio per run (fastest of several runs)\n", audioSeconds);
    for (const auto sampleRate : { 44100.0, 48000.0 })
    {
        const auto audio = speechLike (sampleRate);
        std::printf ("%.1f kHz\n", sampleRate / 1000);
        const auto copy = bench::copyLoop (audio);
        const auto engine = engineRun ("engine (CDSP::startBlock + processStretch)", audio, sampleRate, blockSize);
        const auto liveEngine = engineRun ("engine, 64-sample blocks", audio, sampleRate, liveBlockSize);
        const auto doubleBlocks = processorRun<double> ("processBlock, double, 512-sample blocks", audio);
        const auto floatBlocks = processorRun<float> ("processBlock, float, 512-sample blocks", audio);

        copy.print();
        engine.print (&copy);
        liveEngine.print (&copy);
        doubleBlocks.print (&copy);
        floatBlocks.print (&copy);
    }

    const auto sampleRate = 192000.0;
    const auto microseconds = autoDetectMicroseconds (sampleRate);
    std::printf ("Auto Detect at %.0f kHz: one measurement over %d history entries takes %.1f us "
                 "(%.2f sample periods of %.2f us)\n",
                 sampleRate / 1000, halcory::CDSP::historyLengthFor (sampleRate), microseconds,
                 microseconds / (1e6 / sampleRate), 1e6 / sampleRate);
    return 0;
}
