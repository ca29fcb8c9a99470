// The LV2 builds of both plug-ins, loaded from their bundles by an LV2 host on lilv, against the
// binaries the plug-ins first shipped as (Vintrel.vst3, Halcory.so) loaded through JUCE's hosting.
#include "host/AudioFiles.h"
#include "host/PluginLoader.h"
#include "host/Renderer.h"
#include "support/Lv2Host.h"

#include <gtest/gtest.h>

namespace
{
struct Lv2Build
{
    const char* name;
    const char* bundle;
    const char* uri; // LV2 hosts keep it in their sessions: it must never change
    const char* shippedBinary;
    const char* recording;
    std::vector<const char*> parameterIds; // in the processor's order
};

const Lv2Build builds[] = {
    { "Vintrel", VINTREL_LV2_PATH, "https://www.kaver-audio.com/plugins/vintrel", VINTREL_VST3_PATH, MIX_RECORDING_PATH,
      { "dbEnable", "dbMain", "dbWarmth", "dbOutput", "dbMonitor" } },
    { "Halcory", HALCORY_LV2_PATH, "https://www.kaver-audio.com/plugins/halcory", HALCORY_VST2_PATH, SPEECH_RECORDING_PATH,
      { "dbEnable", "dbMain", "dbAmp", "dbRatio", "dbSens", "dbMute" } },
};

// The recording in stereo (a mono one gets a quieter copy on the right), as 32-bit floats.
juce::AudioBuffer<double> stereoRecording (const char* path, double& sampleRate)
{
    const auto recording = host::AudioFiles::read (juce::File (path));
    sampleRate = recording.sampleRate;
    const auto& audio = recording.audio;
    juce::AudioBuffer<double> stereo (2, audio.getNumSamples());
    for (int i = 0; i < audio.getNumSamples(); ++i)
    {
        stereo.setSample (0, i, audio.getSample (0, i));
        stereo.setSample (1, i, audio.getNumChannels() > 1 ? audio.getSample (1, i) : 0.5 * audio.getSample (0, i));
    }
    return stereo;
}

std::vector<std::vector<float>> toFloatChannels (const juce::AudioBuffer<double>& audio)
{
    std::vector<std::vector<float>> channels (static_cast<size_t> (audio.getNumChannels()));
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            channels[static_cast<size_t> (channel)].push_back (static_cast<float> (audio.getSample (channel, i)));
    return channels;
}
} // namespace

TEST (Lv2Builds, LoadUnderTheirStableUrisWithStereoAudioPorts)
{
    for (const auto& build : builds)
    {
        testing_support::Lv2Host plugin (build.bundle, build.uri, 44100, 512);
        EXPECT_EQ (plugin.name(), build.name);
        EXPECT_EQ (plugin.authorEmail(), "mailto:support@kaver-audio.com");
        EXPECT_EQ (plugin.numAudioInputs(), 2) << build.name;
        EXPECT_EQ (plugin.numAudioOutputs(), 2) << build.name;
    }
    EXPECT_THROW (testing_support::Lv2Host (builds[0].bundle, builds[1].uri, 44100, 512), std::runtime_error)
        << "each bundle holds its own plug-in only";
}

// The same code in another wrapper: the same bits come out, at the shipped settings and at others
// sent as parameter messages, whatever the block size.
TEST (Lv2Builds, RenderBitForBitLikeTheShippedBinaries)
{
    struct Case { int buildIndex; int blockSize; std::vector<float> values; };
    const Case cases[] = {
        { 0, 512, {} },
        { 0, 100, { 1.0f, 0.6f, 0.35f, 0.9f, 0.0f } },
        { 0, 256, { 1.0f, 0.8f, 0.0f, 0.995f, 1.0f } },
        { 1, 512, {} },
        { 1, 333, { 1.0f, 0.9f, 0.25f, 0.5f, 0.4f, 0.0f } },
        { 1, 64, { 1.0f, 0.7f, 0.0f, 0.8f, 0.6f, 1.0f } },
    };

    host::PluginLoader loader;
    for (const auto& c : cases)
    {
        const auto& build = builds[c.buildIndex];
        double sampleRate = 0;
        const auto input = stereoRecording (build.recording, sampleRate);

        const auto shipped = loader.load (juce::File (build.shippedBinary), sampleRate, c.blockSize);
        testing_support::Lv2Host lv2 (build.bundle, build.uri, sampleRate, c.blockSize);
        for (size_t index = 0; index < c.values.size(); ++index)
        {
            shipped->getParameters()[static_cast<int> (index)]->setValue (c.values[index]);
            lv2.setParameter (build.parameterIds[index], c.values[index]);
        }

        const auto fromShipped = host::Renderer::render (*shipped, input, { sampleRate, c.blockSize, false });
        auto fromLv2 = toFloatChannels (input);
        lv2.process (fromLv2, c.blockSize);

        bool changed = false;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < input.getNumSamples(); ++i)
            {
                const auto expected = static_cast<float> (fromShipped.getSample (channel, i));
                ASSERT_EQ (fromLv2[static_cast<size_t> (channel)][static_cast<size_t> (i)], expected)
                    << build.name << ", block " << c.blockSize << ", channel " << channel << ", sample " << i;
                changed = changed || expected != static_cast<float> (input.getSample (channel, i));
            }
        EXPECT_TRUE (changed) << build.name << ": the plug-in did something";
    }
}
