#pragma once

#include <functional>

namespace host
{
// Runs the message thread's queue (timers, repaints, plug-in windows) for a while, from code that
// is itself on the message thread, the way a host's event loop would between other work.
void runMessagesFor (int milliseconds);

// The same until `finished` says so, asked after each message and each idle millisecond.
void runMessagesUntil (const std::function<bool()>& finished);
} // namespace host
