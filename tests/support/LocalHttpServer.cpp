/*
 * Runs the test server: one thread accepts connections and starts another for each, which reads
 * one request head, records its first line, asks the rule for an answer and sends it without a
 * body. The stopping flag and the release event let these threads end, so the destructor sets the
 * flag before it wakes or joins them. Two mutexes guard the shared lists, one for the recorded
 * requests and one for the connection threads.
 */
#include "LocalHttpServer.h"

namespace kaver::testing
{
namespace
{
constexpr int pollIntervalMs = 20;

// Reads up to the blank line that ends the request's head, giving up when the server stops or
// the client goes away.
juce::String readRequestHead (juce::StreamingSocket& connection, const std::atomic<bool>& stopping)
{
    juce::MemoryBlock received;
    while (! stopping)
    {
        // Waits in steps of 20 ms, so that a client that sends nothing can't keep the thread from
        // seeing the server stop.
        const auto ready = connection.waitUntilReady (true, pollIntervalMs);
        if (ready < 0)
            return {};
        if (ready == 0)
            continue;

        char buffer[1024];
        const auto count = connection.read (buffer, sizeof (buffer), false);
        if (count <= 0)
            return {};

        received.append (buffer, static_cast<size_t> (count));
        // A head may arrive in pieces, so the search covers all that has come in so far and finds
        // a blank line split between two reads.
        const auto text = received.toString();
        if (text.contains ("\r\n\r\n"))
            return text;
    }
    return {};
}

juce::String reasonPhrase (int status)
{
    switch (status)
    {
        case 200: return "OK";
        case 202: return "Accepted";
        case 204: return "No Content";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}
} // namespace

LocalHttpServer::LocalHttpServer (Rule answerRule) : rule (std::move (answerRule))
{
    // Port 0 lets the system choose a free one, which origin() then reports.
    if (! listener.createListener (0, "127.0.0.1"))
        throw std::runtime_error ("the test server could not listen on 127.0.0.1");
    acceptThread = std::thread ([this] { acceptConnections(); });
}

LocalHttpServer::~LocalHttpServer()
{
    // Set before the signal: a held answer that wakes must find it true, or it would be sent.
    stopping = true;
    heldAnswersReleased.signal();
    listener.close();
    acceptThread.join();

    // The accept thread has ended by now, so the list no longer grows. serve() doesn't take this
    // lock, so joining under it can't deadlock.
    const std::lock_guard<std::mutex> lock (connectionsLock);
    for (auto& thread : connectionThreads)
        thread.join();
}

juce::String LocalHttpServer::origin() const
{
    return "http://127.0.0.1:" + juce::String (listener.getBoundPort());
}

void LocalHttpServer::releaseHeldAnswers()
{
    heldAnswersReleased.signal();
}

std::vector<juce::String> LocalHttpServer::requestLines() const
{
    const std::lock_guard<std::mutex> lock (requestsLock);
    return requests;
}

bool LocalHttpServer::waitForRequests (size_t count, int timeoutMs) const
{
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);
    while (requestLines().size() < count)
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        juce::Thread::sleep (5);
    }
    return true;
}

int LocalHttpServer::closedPort()
{
    juce::StreamingSocket probe;
    probe.createListener (0, "127.0.0.1");
    return probe.getBoundPort(); // closed again when probe goes
}

void LocalHttpServer::acceptConnections()
{
    while (! stopping)
    {
        std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());
        if (connection == nullptr)
            continue;

        const std::lock_guard<std::mutex> lock (connectionsLock);
        connectionThreads.emplace_back ([this, c = std::move (connection)]() mutable { serve (std::move (c)); });
    }
}

void LocalHttpServer::serve (std::unique_ptr<juce::StreamingSocket> connection)
{
    const auto head = readRequestHead (*connection, stopping);
    if (head.isEmpty())
        return;

    const auto requestLine = head.upToFirstOccurrenceOf ("\r\n", false, false);
    {
        // Recorded before the rule is asked, so waitForRequests() also counts a request whose
        // answer is held.
        const std::lock_guard<std::mutex> lock (requestsLock);
        requests.push_back (requestLine);
    }

    // From "GET /a?b=1 HTTP/1.1" this takes "/a?b=1".
    const auto target = requestLine.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);
    // Runs on this connection's thread, so a rule with state of its own must expect calls from
    // several threads at once.
    const auto answer = rule (target);
    if (answer.held)
    {
        heldAnswersReleased.wait (-1);
        if (stopping)
            return;
    }

    juce::String response;
    response << "HTTP/1.1 " << answer.status << " " << reasonPhrase (answer.status) << "\r\n";
    if (answer.location.isNotEmpty())
        response << "Location: " << answer.location << "\r\n";
    response << "Content-Length: 0\r\nConnection: close\r\n\r\n";
    connection->write (response.toRawUTF8(), static_cast<int> (response.getNumBytesAsUTF8()));
}

LocalHttpServer::Rule answerAlways (int status)
{
    return [status] (const juce::String&) { return LocalHttpServer::Answer { status, {}, false }; };
}
} // namespace kaver::testing
