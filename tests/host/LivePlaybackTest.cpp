// A recording played live through the built Halcory.so while its real window is open: the
// window's lamps follow the audio, as they do in a host's session.
#include "host/EditorWindow.h"
#include "host/HostError.h"
#include "host/LivePlayback.h"
#include "host/MessagePump.h"
#include "host/PluginLoader.h"

#include <gtest/gtest.h>

namespace
{
const juce::File halcoryPlugin { HALCORY_VST2_PATH };
const juce::File speech { HALCORY_SPEECH_PATH };

// The mean brightness of Halcory's LED row as the screen shows it.
float ledRowBrightness (const host::EditorWindow& window)
{
    const auto shot = window.capture();
    const juce::Rectangle<int> ledRow { 6, 69, 406, 28 };
    float sum = 0;
    for (int y = ledRow.getY(); y < ledRow.getBottom(); ++y)
        for (int x = ledRow.getX(); x < ledRow.getRight(); ++x)
            sum += shot.getPixelAt (x, y).getBrightness();
    return sum / static_cast<float> (ledRow.getWidth() * ledRow.getHeight());
}

TEST (LivePlayback, SpeechLightsTheLedRowOfTheOpenWindow)
{
    host::PluginLoader loader;
    const auto plugin = loader.load (halcoryPlugin, 44100.0, 512);
    host::EditorWindow window (*plugin);
    ASSERT_TRUE (window.waitUntilDrawn (30000));
    const auto silent = ledRowBrightness (window);

    // Speech pauses, and the row goes dark in them: it is looked at until it lights, for as long
    // as the recording plays.
    const auto recording = host::AudioFiles::read (speech);
    const auto playingMs = static_cast<juce::uint32> (1000.0 * recording.audio.getNumSamples() / recording.sampleRate);
    const auto endMs = juce::Time::getMillisecondCounter() + playingMs;
    host::LivePlayback playback (*plugin, recording, 512);
    float speaking = silent;
    while (speaking <= silent + 0.1f && juce::Time::getMillisecondCounter() < endMs)
    {
        host::runMessagesFor (100);
        speaking = std::max (speaking, ledRowBrightness (window));
    }
    playback.finish();

    EXPECT_GT (speaking, silent + 0.1f) << "silent " << silent << ", speaking " << speaking;
}

TEST (LivePlayback, RefusedChannelCountFailsAtOnce)
{
    host::PluginLoader loader;
    const auto plugin = loader.load (halcoryPlugin, 44100.0, 512);
    host::Recording surround { juce::AudioBuffer<double> (6, 4410), 44100.0, {} };
    surround.audio.clear();
    EXPECT_THROW (host::LivePlayback (*plugin, surround, 512), host::HostError);
}
} // namespace
