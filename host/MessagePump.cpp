#include "MessagePump.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's Linux event loop step (defined in juce_events); hosts that may not run modal loops use
// it to serve the queue for a bounded time.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace host
{
void runMessagesFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (juce::jmax (0, milliseconds));
    runMessagesUntil ([end] { return juce::Time::getMillisecondCounter() >= end; });
}

void runMessagesUntil (const std::function<bool()>& finished)
{
    while (! finished())
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}
} // namespace host
