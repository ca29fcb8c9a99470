#pragma once

#include "RenderJob.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace host
{
// Renders many files through one plug-in, each through a fresh instance, several at a time. The
// caller's thread, the message thread, makes, prepares and destroys every instance, as a host
// does, and serves the message queue meanwhile; each file's audio runs on a thread of its own.
class RenderQueue
{
public:
    struct Outcome
    {
        RenderRequest request;
        std::optional<RenderedFile> rendered; // empty when the file failed
        std::string failure;
        double seconds = 0; // from loading the plug-in to the finished file
    };

    // Called on the message thread as each file finishes, with how many have finished so far.
    using Finished = std::function<void (const Outcome& outcome, size_t finishedCount)>;

    // One outcome per request, in their order. A file fails alone: when it cannot be read,
    // rendered or written, when its output would replace its own input, or when an earlier
    // request writes the same output file.
    static std::vector<Outcome> run (PluginLoader& loader, const juce::PluginDescription& plugin,
                                     const std::vector<RenderRequest>& requests, int jobs, const Finished& finished);
};
} // namespace host
