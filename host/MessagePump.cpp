#include "MessagePump.h"

#include <juce_events/juce_events.h>

namespace juce::detail
{
// JUCE's Linux event loop step (defined in juce_events); hosts that may not run modal loops use
// it to serve the queue for a bounded time.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce::detail

namespace host
{
namespace
{
// Enough for any burst of messages a window posts at once, few enough that a queue that never
// empties cannot hold the caller.
constexpr int mostMessagesPendingAtOnce = 1000;
} // namespace

void runMessagesFor (int milliseconds)
{
    runMessagesUntil ([] { return false; }, milliseconds);
}

bool runMessagesUntil (const std::function<bool()>& done, int limitMs)
{
    const auto endMs = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (juce::jmax (0, limitMs));

    // A process that only gets to run again after the time is up still delivers what is pending.
    for (int delivered = 0; delivered < mostMessagesPendingAtOnce && ! done(); ++delivered)
        if (! juce::detail::dispatchNextMessageOnSystemQueue (true))
            break;

    while (! done())
    {
        if (juce::Time::getMillisecondCounter() >= endMs)
            return false;
        if (! juce::detail::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    }
    return true;
}
} // namespace host
