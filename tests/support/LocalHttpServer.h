#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kaver::testing
{
// A plain HTTP server on 127.0.0.1 and a free port, for tests of web requests. Each request is
// answered by a rule that sees the request target ("/path?query") and gives a status, with a
// Location for redirects, or holds the answer back: a held answer is sent once the test
// releases it, and never if the server stops first. Every request line is recorded.
class LocalHttpServer
{
public:
    struct Answer
    {
        int status = 200;
        juce::String location;
        bool held = false;
    };
    using Rule = std::function<Answer (const juce::String& target)>;

    explicit LocalHttpServer (Rule rule);
    ~LocalHttpServer(); // drops every open connection unanswered

    // "http://127.0.0.1:port"
    juce::String origin() const;

    // Sends every held answer, now and from now on.
    void releaseHeldAnswers();

    // The request lines received so far, such as "GET /a?b=1 HTTP/1.1".
    std::vector<juce::String> requestLines() const;

    // Waits until this many requests have come in; false when the time runs out first.
    bool waitForRequests (size_t count, int timeoutMs) const;

    // A port on 127.0.0.1 that nothing listens on: connections to it are refused.
    static int closedPort();

private:
    void acceptConnections();
    void serve (std::unique_ptr<juce::StreamingSocket> connection);

    const Rule rule;
    juce::StreamingSocket listener;
    std::atomic<bool> stopping { false };
    juce::WaitableEvent heldAnswersReleased { true };

    mutable std::mutex requestsLock;
    std::vector<juce::String> requests;

    std::mutex connectionsLock;
    std::vector<std::thread> connectionThreads;
    std::thread acceptThread;
};

// An answer with this status and nothing else.
LocalHttpServer::Rule answerAlways (int status);
} // namespace kaver::testing
