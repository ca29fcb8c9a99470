// The levelled signal (before the cross-fade) against full scale x OUTPUT at the block sizes hosts
// use, from one sample (a host splitting at automation points) to 8192, on the speech recording
// and on loud onsets after digital silence, mono and stereo, at the rates the other tests play.
#include "ReferenceRiderProcessor.h"

#include "halcory/PluginProcessor.h"
#include "host/AudioFiles.h"
#include "support/LocalHttpServer.h"
#include "support/StateBlobs.h"
#include "support/SteppedControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using halcory::HalcoryAudioProcessor;

namespace
{
const juce::File speechRecording { HALCORY_SPEECH_PATH };

struct Recording
{
    std::string name;
    double sampleRate;
    juce::AudioBuffer<double> audio;
};

// The speech recording; in stereo its second channel is the voice a little later and quieter, so
// the two channels peak at different samples.
Recording speech (int numChannels)
{
    const auto file = host::AudioFiles::read (speechRecording);
    const auto& mono = file.audio;
    juce::AudioBuffer<double> audio (numChannels, mono.getNumSamples());
    constexpr int delaySamples = 29;
    for (int i = 0; i < mono.getNumSamples(); ++i)
    {
        audio.setSample (0, i, mono.getSample (0, i));
        if (numChannels == 2)
            audio.setSample (1, i, i >= delaySamples ? 0.7 * mono.getSample (0, i - delaySamples) : 0.0);
    }
    return { numChannels == 1 ? "speech, mono" : "speech, stereo", file.sampleRate, std::move (audio) };
}

// Words that start at full strength out of digital silence: the slewed block peak is still near
// 0 when the first loud half-cycle arrives. Quiet and loud words alternate so that the gain has
// risen before each loud one; in stereo the louder channel changes from word to word.
Recording onsetsAfterSilence (int numChannels, double sampleRate)
{
    constexpr double silenceSeconds = 0.15, wordSeconds = 0.08;
    constexpr double peaks[] = { 0.9, 0.05, 0.99, 0.02, 0.6, 0.97 };
    constexpr double pitchesHz[] = { 140, 210, 115, 180, 250, 125 };
    const auto wordSamples = static_cast<int> (wordSeconds * sampleRate);
    const auto silenceSamples = static_cast<int> (silenceSeconds * sampleRate);

    const auto numWords = static_cast<int> (std::size (peaks));
    juce::AudioBuffer<double> audio (numChannels, numWords * (silenceSamples + wordSamples));
    audio.clear();
    for (int word = 0; word < numWords; ++word)
    {
        const auto start = word * (silenceSamples + wordSamples) + silenceSamples;
        for (int i = 0; i < wordSamples; ++i)
        {
            // A voice of five harmonics starting on its crest, loudest near the detector's band.
            const auto t = i / sampleRate;
            double voice = 0;
            for (int harmonic = 1; harmonic <= 5; ++harmonic)
                voice += std::cos (2 * M_PI * harmonic * pitchesHz[word] * t) / harmonic;
            voice *= peaks[word] / (1 + 1.0 / 2 + 1.0 / 3 + 1.0 / 4 + 1.0 / 5);
            for (int channel = 0; channel < numChannels; ++channel)
                audio.setSample (channel, start + i, channel == (word / 2) % 2 ? voice : 0.5 * voice);
        }
    }
    const auto name = "onsets after silence, " + std::string (numChannels == 1 ? "mono" : "stereo") + ", "
                    + std::to_string (static_cast<int> (sampleRate)) + " Hz";
    return { name, sampleRate, std::move (audio) };
}

struct Controls
{
    float main = 0.7f; // OUTPUT -1.5 dB
    float amp = 0.0f;  // PreAmp 0 dB
};

// The step-by-step model's render: its output in place and its levelled signal per channel.
struct ModelRender
{
    juce::AudioBuffer<double> output, levelled;
};

ModelRender renderModel (const Recording& recording, int blockSize, const Controls& controls, bool holdsCeiling)
{
    ReferenceRiderProcessor model;
    model.set (ReferenceRiderProcessor::main, controls.main);
    model.set (ReferenceRiderProcessor::amp, controls.amp);
    model.holdLevelledCeiling (holdsCeiling);
    model.prepareToPlay (recording.sampleRate);

    const auto numChannels = recording.audio.getNumChannels();
    const auto numSamples = recording.audio.getNumSamples();
    ModelRender render { recording.audio, juce::AudioBuffer<double> (numChannels, numSamples) };
    std::vector<double> levelled (static_cast<size_t> (2 * blockSize));
    for (int start = 0; start < numSamples; start += blockSize)
    {
        const auto length = std::min (blockSize, numSamples - start);
        model.processBlock (render.output.getWritePointer (0, start),
                            numChannels == 2 ? render.output.getWritePointer (1, start) : nullptr, length,
                            recording.sampleRate, levelled.data());
        for (int channel = 0; channel < numChannels; ++channel)
            render.levelled.copyFrom (channel, start, levelled.data() + channel * length, length);
    }
    return render;
}

// The update check asks a server of the test's own, which answers at once.
juce::String updateOrigin()
{
    using Server = kaver::testing::LocalHttpServer;
    static const Server site { [] (const juce::String&) { return Server::Answer { 200, {}, false }; } };
    return site.origin();
}

juce::AudioBuffer<double> renderProcessor (HalcoryAudioProcessor& processor, const Recording& recording, int blockSize,
                                           const Controls& controls)
{
    processor.mainParameter->setValueNotifyingHost (controls.main);
    processor.ampParameter->setValueNotifyingHost (controls.amp);
    const auto numChannels = recording.audio.getNumChannels();
    testing_support::prepareProcessor (processor, numChannels, recording.sampleRate, blockSize);

    auto output = recording.audio;
    juce::MidiBuffer midi;
    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        const auto length = std::min (blockSize, output.getNumSamples() - start);
        juce::AudioBuffer<double> block (output.getArrayOfWritePointers(), numChannels, start, length);
        processor.processBlock (block, midi);
    }
    return output;
}

// The largest levelled sample over full scale x OUTPUT, and the samples where it passes.
struct Peaks
{
    double largest = 0;
    std::vector<int> passing;
};

Peaks peaksOf (const juce::AudioBuffer<double>& levelled, double ceiling)
{
    Peaks peaks;
    for (int i = 0; i < levelled.getNumSamples(); ++i)
    {
        double magnitude = 0;
        for (int channel = 0; channel < levelled.getNumChannels(); ++channel)
            magnitude = std::max (magnitude, std::abs (levelled.getSample (channel, i)));
        peaks.largest = std::max (peaks.largest, magnitude);
        if (magnitude > ceiling)
            peaks.passing.push_back (i);
    }
    return peaks;
}

double decibels (double gain)
{
    return 20 * std::log10 (gain);
}

// Every levelled sample stays at or below full scale x OUTPUT; the output equals the model's that
// holds the same ceiling, and differs from the rider without it only from a sample that passed to
// three release times after it, where the lowered gain has come back to the rider's exactly.
// Prints the largest levelled sample over full scale x OUTPUT without and with the ceiling.
void expectHeldAtFullScale (const Recording& recording, const std::vector<Controls>& controlSettings,
                            const std::vector<int>& blockSizes)
{
    const auto releaseSamples = halcory::LevelledCeiling::releaseMs * 0.001 * recording.sampleRate;
    const auto changeSamples = static_cast<int> (std::ceil (3 * releaseSamples)) + 2;
    // Kept to the end, so that their update checks finish side by side rather than one by one.
    std::vector<std::unique_ptr<HalcoryAudioProcessor>> processors;

    for (const auto& controls : controlSettings)
        for (const auto blockSize : blockSizes)
        {
            const auto what = recording.name + ", blocks of " + std::to_string (blockSize) + ", Main "
                            + std::to_string (controls.main) + ", Amp " + std::to_string (controls.amp);
            using testing_support::SteppedControl;
            const auto ceiling =
                ReferenceRiderProcessor::outputGainFor (SteppedControl::heldAfterHostSets (controls.main));

            auto& processor = *processors.emplace_back (std::make_unique<HalcoryAudioProcessor> (updateOrigin()));
            const auto before = renderModel (recording, blockSize, controls, false);
            const auto after = renderModel (recording, blockSize, controls, true);
            const auto output = renderProcessor (processor, recording, blockSize, controls);

            const auto peaksBefore = peaksOf (before.levelled, ceiling);
            const auto peaksAfter = peaksOf (after.levelled, ceiling);
            EXPECT_LE (peaksAfter.largest, ceiling) << what;

            int changedSamples = 0;
            for (int channel = 0; channel < output.getNumChannels(); ++channel)
            {
                size_t lastPassing = 0; // the latest sample at or before i that passed without the ceiling
                for (int i = 0; i < output.getNumSamples(); ++i)
                {
                    ASSERT_EQ (output.getSample (channel, i), after.output.getSample (channel, i))
                        << what << ", channel " << channel << ", sample " << i;
                    if (output.getSample (channel, i) == before.output.getSample (channel, i))
                        continue;
                    ++changedSamples;
                    ASSERT_FALSE (peaksBefore.passing.empty()) << what << ": changed at " << i;
                    while (lastPassing + 1 < peaksBefore.passing.size() && peaksBefore.passing[lastPassing + 1] <= i)
                        ++lastPassing;
                    const auto passedAt = peaksBefore.passing[lastPassing];
                    ASSERT_TRUE (passedAt <= i && i - passedAt <= changeSamples)
                        << what << ", channel " << channel << ": sample " << i << " changed, the nearest over was at "
                        << passedAt;
                }
            }

            // Where no levelled sample passes once rounded to single precision, as a host's 32-bit
            // buffers hold it, what such a host hears is unchanged to the last bit.
            bool passesInSinglePrecision = false;
            for (int channel = 0; channel < before.levelled.getNumChannels(); ++channel)
                for (int i = 0; i < before.levelled.getNumSamples(); ++i)
                    passesInSinglePrecision = passesInSinglePrecision
                                           || static_cast<float> (std::abs (before.levelled.getSample (channel, i)))
                                                  > static_cast<float> (ceiling);
            for (int channel = 0; channel < output.getNumChannels() && ! passesInSinglePrecision; ++channel)
                for (int i = 0; i < output.getNumSamples(); ++i)
                    ASSERT_EQ (static_cast<float> (output.getSample (channel, i)),
                               static_cast<float> (before.output.getSample (channel, i)))
                        << what << ", channel " << channel << ", sample " << i;

            // A sample over by a rounding step shows as +0.000 dB: the relative excess says how far.
            std::printf ("%s, OUTPUT %+.1f dB, PreAmp %.0f dB, blocks of %d: without the ceiling %+.3f dB, %zu samples "
                         "over, by up to %.1e; with it %+.3f dB, %zu over; %d output samples changed%s\n",
                         recording.name.c_str(), decibels (ceiling),
                         decibels (ReferenceRiderProcessor::preGainFor (SteppedControl::heldAfterHostSets (controls.amp))),
                         blockSize, decibels (peaksBefore.largest / ceiling), peaksBefore.passing.size(),
                         std::max (0.0, peaksBefore.largest / ceiling - 1), decibels (peaksAfter.largest / ceiling),
                         peaksAfter.passing.size(), changedSamples,
                         passesInSinglePrecision ? "" : ", none in single precision");
        }
}

const std::vector<int> hostBlockSizes = { 1, 16, 64, 256, 512, 4096, 8192 };
// OUTPUT at its bottom, default and top; PreAmp at its top drives the pre-amplified speech far
// past full scale, which the levelled path must bring back under it.
const std::vector<Controls> outputSettings = { { 0.0f, 0.0f }, { 0.7f, 0.0f }, { 1.0f, 0.0f }, { 0.7f, 1.0f } };
} // namespace

TEST (HalcoryFullScale, SpeechInMono)
{
    expectHeldAtFullScale (speech (1), outputSettings, hostBlockSizes);
}

TEST (HalcoryFullScale, SpeechInStereo)
{
    expectHeldAtFullScale (speech (2), outputSettings, hostBlockSizes);
}

// Odd block sizes too, so that onsets fall anywhere in a block; OUTPUT at its default, and at its
// top with PreAmp at its top.
const std::vector<Controls> onsetSettings = { { 0.7f, 0.0f }, { 1.0f, 1.0f } };
const std::vector<int> onsetBlockSizes = { 1, 3, 16, 64, 100, 256, 512, 1000, 4096, 8192 };

TEST (HalcoryFullScale, LoudOnsetsAfterSilenceAtTheUsualRates)
{
    for (const auto sampleRate : { 44100.0, 48000.0 })
        for (const auto numChannels : { 1, 2 })
            expectHeldAtFullScale (onsetsAfterSilence (numChannels, sampleRate), onsetSettings, onsetBlockSizes);
}

TEST (HalcoryFullScale, LoudOnsetsAfterSilenceAtOddAndHighRates)
{
    struct Case
    {
        double sampleRate;
        int numChannels;
    };
    const Case cases[] = { { 11700, 2 }, { 37800, 1 }, { 96000, 2 }, { 192000, 1 } };
    for (const auto& c : cases)
        expectHeldAtFullScale (onsetsAfterSilence (c.numChannels, c.sampleRate), onsetSettings, onsetBlockSizes);
}
