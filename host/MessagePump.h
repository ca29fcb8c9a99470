#pragma once

#include <functional>

namespace host
{
// Runs the message thread's queue (timers, repaints, plug-in windows) for a while, from code that
// is itself on the message thread, the way a host's event loop would between other work. What is
// pending when it is called is delivered even if the time has already run out.
void runMessagesFor (int milliseconds);

// Runs the queue until done() holds, checked between messages, but for limitMs at most; tells
// whether done() came to hold. For waits on a loaded machine: the limit can be generous, since
// the wait ends as soon as the condition holds.
bool runMessagesUntil (const std::function<bool()>& done, int limitMs);
} // namespace host
