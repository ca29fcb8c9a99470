#pragma once

#include "AudioFiles.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <exception>
#include <thread>

namespace host
{
// A recording played through a plug-in on an audio thread of its own, block by block at the pace
// of real time, the way a host plays a track while the plug-in's window is open: meters and lamps
// move as they would in a session. Playback stops at the end of the recording.
class LivePlayback
{
public:
    // Throws HostError at once when the plug-in refuses the recording's channel count.
    LivePlayback (juce::AudioProcessor& plugin, Recording recording, int blockSize);

    // Runs through whatever is left of the recording without waiting for real time, then joins.
    ~LivePlayback();

    // As the destructor, and rethrows a failure of the audio thread.
    void finish();

private:
    void play (juce::AudioProcessor& plugin, const Recording& recording, int blockSize);
    void waitUntilDue (juce::int64 samplesDone, double sampleRate) const;

    const double startMs;
    std::atomic<bool> realTime { true };
    std::exception_ptr failure;
    std::thread audioThread;
};
} // namespace host
