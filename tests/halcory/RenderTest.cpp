// Renders the speech recording through the built Halcory.so, loaded by JUCE's VST2 hosting as the
// host tool loads it, through the processor compiled into this test, and through Halcory.vst3.
#include "halcory/PluginProcessor.h"
#include "host/AudioFiles.h"
#include "host/PluginLoader.h"
#include "host/Renderer.h"
#include "support/SameAudio.h"

#include <gtest/gtest.h>

#include <cmath>

using halcory::HalcoryAudioProcessor;

namespace
{
const juce::File halcoryBinary { HALCORY_VST2_PATH };
const juce::File halcoryVst3 { HALCORY_VST3_PATH };
const juce::File speechRecording { HALCORY_SPEECH_PATH };

// The three phrases of the recording: loud (-6 dBFS peak), quiet (-28) and in between (-15).
struct Phrase
{
    const char* name;
    double startSeconds, endSeconds;
};
constexpr Phrase phrases[] = { { "loud", 0.8, 3.1 }, { "quiet", 4.2, 5.5 }, { "middle", 6.6, 8.0 } };

double rmsDb (const juce::AudioBuffer<double>& audio, const Phrase& phrase, double sampleRate)
{
    const auto start = static_cast<int> (phrase.startSeconds * sampleRate);
    const auto end = static_cast<int> (phrase.endSeconds * sampleRate);
    double sum = 0;
    for (int i = start; i < end; ++i)
        sum += audio.getSample (0, i) * audio.getSample (0, i);
    return 10 * std::log10 (sum / (end - start));
}

std::string describe (int numChannels, bool doublePrecision)
{
    return std::to_string (numChannels) + " channels, " + (doublePrecision ? "double" : "float");
}

juce::AudioBuffer<double> withChannels (const juce::AudioBuffer<double>& mono, int numChannels)
{
    juce::AudioBuffer<double> result (numChannels, mono.getNumSamples());
    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < mono.getNumSamples(); ++i)
            result.setSample (channel, i, mono.getSample (0, i) * (channel == 0 ? 1.0 : 0.5));
    return result;
}
} // namespace

// The binary and the processor compiled into this test run the same code: the same bits come out,
// in single and double precision, mono and stereo, whatever the block size.
TEST (HalcoryRender, SpeechThroughTheBinaryEqualsTheInProcessProcessor)
{
    const auto recording = host::AudioFiles::read (speechRecording);
    ASSERT_EQ (recording.sampleRate, 44100.0);
    ASSERT_EQ (recording.audio.getNumChannels(), 1);

    struct Case { int numChannels; bool doublePrecision; int blockSize; };
    const Case cases[] = { { 1, false, 512 }, { 1, true, 333 }, { 2, false, 64 }, { 2, true, 1024 } };
    // Amp +6 dB, the rest as shipped: a host does not send a value the plug-in already reports.
    constexpr int ampIndex = 2;
    constexpr float ampValue = 0.25f;

    host::PluginLoader loader;
    for (const auto& c : cases)
    {
        const auto input = withChannels (recording.audio, c.numChannels);
        const host::RenderSettings settings { recording.sampleRate, c.blockSize, c.doublePrecision };

        const auto binary = loader.load (halcoryBinary, recording.sampleRate, c.blockSize);
        HalcoryAudioProcessor inProcess;
        binary->getParameters()[ampIndex]->setValue (ampValue);
        inProcess.getParameters()[ampIndex]->setValueNotifyingHost (ampValue);

        const auto fromBinary = host::Renderer::render (*binary, input, settings);
        const auto fromProcessor = host::Renderer::render (inProcess, input, settings);

        testing_support::expectSameAudio (fromBinary, fromProcessor, describe (c.numChannels, c.doublePrecision));
    }
}

// The VST3 that replaces the VST2 renders it bit for bit, so an old session sounds the same.
TEST (HalcoryRender, TheVst3RendersLikeTheVst2)
{
    const auto recording = host::AudioFiles::read (speechRecording);
    struct Case { int numChannels; bool doublePrecision; int blockSize; };
    const Case cases[] = { { 1, false, 512 }, { 2, true, 100 }, { 2, false, 2048 } };
    const float values[] = { 1.0f, 0.8f, 0.3f, 0.6f, 0.5f, 0.0f };

    host::PluginLoader loader;
    for (const auto& c : cases)
    {
        const auto input = withChannels (recording.audio, c.numChannels);
        const host::RenderSettings settings { recording.sampleRate, c.blockSize, c.doublePrecision };
        const auto vst2 = loader.load (halcoryBinary, recording.sampleRate, c.blockSize);
        const auto vst3 = loader.load (halcoryVst3, recording.sampleRate, c.blockSize);
        for (int index = 0; index < 6; ++index)
        {
            vst2->getParameters()[index]->setValue (values[index]);
            vst3->getParameters()[index]->setValue (values[index]);
        }

        const auto fromVst2 = host::Renderer::render (*vst2, input, settings);
        const auto fromVst3 = host::Renderer::render (*vst3, input, settings);
        testing_support::expectSameAudio (fromVst3, fromVst2, describe (c.numChannels, c.doublePrecision));
    }
}

// What a listener hears: the quiet phrase brought up towards the loud one, nothing past full scale.
// The pre-amplifier at +6 dB lifts the quiet phrase's voice band clear of the -42 dB threshold.
TEST (HalcoryRender, RidesTheSpeechLevels)
{
    const auto recording = host::AudioFiles::read (speechRecording);
    host::PluginLoader loader;
    const auto binary = loader.load (halcoryBinary, recording.sampleRate, 512);
    binary->getParameters()[2]->setValue (0.25f);
    const auto output = host::Renderer::render (*binary, recording.audio, { recording.sampleRate, 512, false });

    const auto inputSpreadDb = rmsDb (recording.audio, phrases[0], recording.sampleRate)
                             - rmsDb (recording.audio, phrases[1], recording.sampleRate);
    const auto outputSpreadDb = rmsDb (output, phrases[0], recording.sampleRate)
                              - rmsDb (output, phrases[1], recording.sampleRate);
    EXPECT_GT (inputSpreadDb, 18.0);
    EXPECT_LT (outputSpreadDb, inputSpreadDb - 8.0);

    for (const auto& phrase : phrases)
        EXPECT_GT (rmsDb (output, phrase, recording.sampleRate), rmsDb (recording.audio, phrase, recording.sampleRate) + 2.0)
            << phrase.name;
    EXPECT_LE (output.getMagnitude (0, output.getNumSamples()), 1.0);
}
