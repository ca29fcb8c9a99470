/*
 * Renders a recording on a second thread and holds it to the clock. After each block the
 * renderer's callback sleeps until that audio is due, counted from the object's creation. Clearing
 * realTime ends the sleeping, and a failure is kept until finish rethrows it.
 */
#include "LivePlayback.h"

#include "Renderer.h"

#include <utility>

namespace host
{
LivePlayback::LivePlayback (juce::AudioProcessor& plugin, Recording recording, int blockSize)
    : startMs (juce::Time::getMillisecondCounterHiRes())
{
    // Runs on the calling thread, so that a refusal leaves the constructor before any thread
    // starts.
    Renderer::configureLayout (plugin, recording.audio.getNumChannels());
    audioThread = std::thread ([this, &plugin, blockSize, playing = std::move (recording)]
                               { play (plugin, playing, blockSize); });
}

LivePlayback::~LivePlayback()
{
    if (audioThread.joinable())
    {
        realTime = false;
        audioThread.join();
    }
}

void LivePlayback::finish()
{
    realTime = false;
    if (audioThread.joinable())
        audioThread.join();
    // Read only after the join, when the audio thread can no longer write it; the exchange keeps a
    // second call from throwing again.
    if (failure != nullptr)
        std::rethrow_exception (std::exchange (failure, nullptr));
}

void LivePlayback::play (juce::AudioProcessor& plugin, const Recording& recording, int blockSize)
{
    try
    {
        // The renderer's progress report after every block is where real time is kept.
        const RenderSettings settings { recording.sampleRate, blockSize, false };
        Renderer::render (plugin, recording.audio, settings, [this, &recording] (juce::int64 done, juce::int64)
                          { waitUntilDue (done, recording.sampleRate); });
    }
    catch (...)
    {
        failure = std::current_exception();
    }
}

void LivePlayback::waitUntilDue (juce::int64 samplesDone, double sampleRate) const
{
    const auto dueMs = startMs + 1000.0 * static_cast<double> (samplesDone) / sampleRate;
    // At 48 kHz, 48000 samples are due 1000 ms after the start. Sleeps of at most 10 ms let a
    // cleared realTime take effect soon.
    while (realTime && juce::Time::getMillisecondCounterHiRes() < dueMs)
        juce::Thread::sleep (juce::jlimit (1, 10, static_cast<int> (dueMs - juce::Time::getMillisecondCounterHiRes())));
}
} // namespace host
