#pragma once

#include "support/LocalHttpServer.h"

#include "shared/update/MakerSite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>

// What both plug-ins' processors must do with the update check, against servers of the test's own.
namespace kaver::testing
{
inline bool waitForFlag (const std::atomic<bool>& flag, int timeoutMs = 10000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
    while (! flag.load())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        juce::Thread::sleep (5);
    }
    return true;
}

// Two instances, each asking its own server once for the product's script: the first server
// answers 202 at once, the second holds its 202 back, so the first flag rises while the second
// stays down until that answer is released. Builds without the update check ask nothing.
template <typename Processor>
void expectEachInstanceAsksOnceForItself (const juce::String& requestLine)
{
    LocalHttpServer answering (answerAlways (202));
    LocalHttpServer holding ([] (const juce::String&) { return LocalHttpServer::Answer { 202, {}, true }; });
    Processor first (answering.origin());
    Processor second (holding.origin());
    first.startBackgroundTasks(); // a second start does nothing

    if (! kaver::updateCheckEnabled())
    {
        EXPECT_FALSE (answering.waitForRequests (1, 500));
        EXPECT_TRUE (holding.requestLines().empty());
        EXPECT_FALSE (first.updateAvailable.load() || second.updateAvailable.load());
        return;
    }

    ASSERT_TRUE (waitForFlag (first.updateAvailable));
    ASSERT_TRUE (holding.waitForRequests (1, 5000));
    EXPECT_FALSE (second.updateAvailable.load());

    holding.releaseHeldAnswers();
    EXPECT_TRUE (waitForFlag (second.updateAvailable));

    const std::vector<juce::String> oneRequest { requestLine };
    EXPECT_EQ (answering.requestLines(), oneRequest);
    EXPECT_EQ (holding.requestLines(), oneRequest);
}

// A server that accepts the request and never answers must not hold up the host that closes the
// plug-in: destroying the processor cancels the request.
template <typename Processor>
void expectDestroyingDoesNotWaitForASilentServer()
{
    if (! kaver::updateCheckEnabled())
        GTEST_SKIP() << "built without the update check";

    LocalHttpServer silent ([] (const juce::String&) { return LocalHttpServer::Answer { 202, {}, true }; });
    auto processor = std::make_unique<Processor> (silent.origin());
    ASSERT_TRUE (silent.waitForRequests (1, 5000));

    const auto start = std::chrono::steady_clock::now();
    processor.reset();
    const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    std::cout << "destroying the processor took " << seconds << " s while its server stayed silent\n";
    EXPECT_LT (seconds, 3.0);
}
} // namespace kaver::testing
