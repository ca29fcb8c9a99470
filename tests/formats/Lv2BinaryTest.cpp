// The LV2 builds of both plug-ins, loaded from their bundles by an LV2 host on lilv, against the
// binaries the plug-ins first shipped as (Vintrel.vst3, Halcory.so) loaded through JUCE's hosting.
#include "host/AudioFiles.h"
#include "host/PluginLoader.h"
#include "host/Renderer.h"
#include "support/Lv2Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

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

// Hosts name the largest block in the options in more than one form. Debian's Audacity 3.2 labels
// it a 32-bit atom:Int but stores 64 bits and gives its size as 8 (with 2^20 frames): JUCE's client
// alone found no block length there and refused to start, so Audacity listed both as incompatible.
TEST (Lv2Builds, StartWithTheBlockLengthInEveryFormHostsGiveIt)
{
    using Form = testing_support::Lv2Host::BlockLengthForm;
    struct Case
    {
        const char* what;
        Form form;
        int maxBlockSize;
    };
    const Case cases[] = {
        { "a 32-bit atom:Int", Form::int32, 512 },
        { "a 64-bit atom:Long", Form::long64, 512 },
        { "64 bits labelled atom:Int, as Audacity 3.2 gives it", Form::int64LabelledInt, 1 << 20 },
        { "64 bits labelled atom:Int, a small block", Form::int64LabelledInt, 64 },
    };

    for (const auto& build : builds)
        for (const auto& c : cases)
        {
            std::unique_ptr<testing_support::Lv2Host> plugin;
            ASSERT_NO_THROW (plugin = std::make_unique<testing_support::Lv2Host> (build.bundle, build.uri, 44100,
                                                                                 c.maxBlockSize, c.form))
                << build.name << ", " << c.what;

            std::vector<std::vector<float>> channels (2, std::vector<float> (64, 0.25f));
            plugin->process (channels, 64);
            EXPECT_TRUE (std::isfinite (channels[0][63])) << build.name << ", " << c.what;
        }
}

// The wide form is read only for a block length a host can mean: the plug-in does not start rather
// than run with a block of nothing.
TEST (Lv2Builds, RefuseAWideBlockLengthOfNothing)
{
    for (const auto& build : builds)
        EXPECT_THROW (testing_support::Lv2Host (build.bundle, build.uri, 44100, 0,
                                                testing_support::Lv2Host::BlockLengthForm::int64LabelledInt),
                      std::runtime_error)
            << build.name;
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
