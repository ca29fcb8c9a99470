// Real-time factors of Vintrel's engine and processor, stereo, next to a plain copy loop and the
// step-by-step engine that recomputes every coefficient for every sample.
#include "RealTimeFactor.h"

#include "vintrel/ReferenceEngine.h"

#include "vintrel/DSP.h"
#include "vintrel/PluginProcessor.h"

#include <cmath>
#include <vector>

namespace
{
constexpr double audioSeconds = 10.0;
constexpr int blockSize = 512;

struct TestAudio
{
    std::vector<double> left, right;

    explicit TestAudio (double sampleRate)
    {
        const auto length = static_cast<size_t> (audioSeconds * sampleRate);
        left.resize (length);
        right.resize (length);
        for (size_t i = 0; i < length; ++i)
        {
            const auto t = static_cast<double> (i) / sampleRate;
            left[i] = 0.5 * std::sin (2 * M_PI * 110 * t) + 0.2 * std::sin (2 * M_PI * 2200 * t) * std::sin (7 * t);
            right[i] = 0.5 * std::sin (2 * M_PI * 165 * t) + 0.2 * std::sin (2 * M_PI * 3300 * t) * std::cos (5 * t);
        }
    }
};

// Automation moves a control every 4096 samples; otherwise the controls stand still.
double mainAt (size_t index) { return 0.5 + 0.001 * static_cast<double> ((index / 4096) % 100); }

bench::RealTimeFactor copyLoop (const TestAudio& audio)
{
    std::vector<double> outLeft (audio.left.size()), outRight (audio.right.size());
    const auto seconds = bench::fastestSeconds ([&]
    {
        for (size_t i = 0; i < audio.left.size(); ++i)
        {
            outLeft[i] = audio.left[i];
            outRight[i] = audio.right[i];
            bench::keep (outLeft[i]);
        }
    });
    return { "copy loop", audioSeconds, seconds };
}

template <typename Engine>
bench::RealTimeFactor engineRun (const char* what, const TestAudio& audio, double sampleRate)
{
    std::vector<double> outLeft (audio.left.size()), outRight (audio.right.size());
    const auto seconds = bench::fastestSeconds ([&]
    {
        Engine engine;
        for (size_t i = 0; i < audio.left.size(); ++i)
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
bench::RealTimeFactor processorRun (const char* what, const TestAudio& audio, double sampleRate)
{
    VintrelAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    processor.mainParameter->setValueNotifyingHost (0.5f);
    processor.warmthParameter->setValueNotifyingHost (0.3f);

    juce::AudioBuffer<Sample> block (2, blockSize);
    juce::MidiBuffer midi;
    const auto length = static_cast<int> (audio.left.size());
    const auto seconds = bench::fastestSeconds ([&]
    {
        for (int start = 0; start + blockSize <= length; start += blockSize)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                block.setSample (0, i, static_cast<Sample> (audio.left[static_cast<size_t> (start + i)]));
                block.setSample (1, i, static_cast<Sample> (audio.right[static_cast<size_t> (start + i)]));
            }
            processor.processBlock (block, midi);
        }
    }, 3);
    return { what, audioSeconds, seconds };
}
} // namespace

int main()
{
    std::printf ("Vintrel, stereo, %.0f s of audio per run (fastest of several runs)\n", audioSeconds);
    for (const auto sampleRate : { 44100.0, 48000.0 })
    {
        const TestAudio audio (sampleRate);
        std::printf ("%.1f kHz\n", sampleRate / 1000);
        const auto copy = copyLoop (audio);
        const auto engine = engineRun<vintrel::CDSP> ("engine (CDSP::DoProcess)", audio, sampleRate);
        const auto stepByStep = engineRun<ReferenceEngine> ("step-by-step engine (all recomputed)", audio, sampleRate);
        const auto doubleBlocks = processorRun<double> ("processBlock, double, 512-sample blocks", audio, sampleRate);
        const auto floatBlocks = processorRun<float> ("processBlock, float, 512-sample blocks", audio, sampleRate);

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
