#pragma once

#include <juce_core/juce_core.h>
#include <mutex>

namespace kaver
{
// One GET of an update script, with the query in the address, a 3000 ms connection timeout and
// JUCE's default of up to five redirects. It is the request that juce::URL::createInputStream
// makes with those options, but on a stream of our own: createInputStream keeps its stream to
// itself until the server has answered, so a server that accepts the connection and never
// answers could not be interrupted, and the processor waiting for the check would hang the host.
class UpdateRequest
{
public:
    explicit UpdateRequest (const juce::URL& address);

    // Blocks until the server has answered, the connection has failed or cancel() was called, then
    // closes the connection without reading the body. True only for an answer with status 202.
    bool askWhetherNewerVersionExists();

    // Safe from any thread, before or during the request, which then ends within about a second.
    void cancel();

private:
    static constexpr int connectionTimeoutMs = 3000;
    static constexpr int newerVersionStatus = 202;

    juce::WebInputStream stream;
    std::mutex cancelLock;

    JUCE_DECLARE_NON_COPYABLE (UpdateRequest)
};
} // namespace kaver
