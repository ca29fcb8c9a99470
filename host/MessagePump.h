#pragma once

namespace host
{
// Runs the message thread's queue (timers, repaints, plug-in windows) for a while, from code that
// is itself on the message thread, the way a host's event loop would between other work.
void runMessagesFor (int milliseconds);
} // namespace host
