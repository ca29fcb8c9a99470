#pragma once

#include "support/LocalHttpServer.h"

namespace kaver::testing
{
// The maker's site for tests that set a processor's update flag themselves. It takes the
// processor's update request and holds the answer ("no newer version") back, so the processor's
// own check can't overwrite the flag while the test runs, and nothing is asked of a real server.
// answer() lets the request finish, so that destroying the processor needn't cancel it.
class HeldMakerSite
{
public:
    juce::String origin() const { return server.origin(); }
    void answer() { server.releaseHeldAnswers(); }

private:
    LocalHttpServer server { [] (const juce::String&) { return LocalHttpServer::Answer { 200, {}, true }; } };
};
} // namespace kaver::testing
