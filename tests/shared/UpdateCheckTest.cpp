/*
 * Runs real update requests against an HTTP server inside the test process. Most tests build the
 * URL from the server's origin and one fixed product, ask once, and compare the yes or no that
 * comes back. The server's script decides the status, the redirects or the silence, and its record
 * of request lines shows what was sent. The tests for failure and cancelling also measure time,
 * since the call blocks its thread until it has a result.
 */
#include "support/LocalHttpServer.h"

#include "shared/update/MakerSite.h"
#include "shared/update/UpdateRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <iostream>

using kaver::testing::answerAlways;
using kaver::testing::LocalHttpServer;

namespace
{
// The expected request line carries both values: the name in lower case in the path, the version
// as v.
constexpr kaver::Product someProduct { "Vintrel", "1.0.7" };

// False covers a plain no as well as a failed request, so callers expecting false can't tell the
// two apart by the result alone.
bool askServer (const juce::String& origin)
{
    kaver::UpdateRequest request (kaver::updateRequestUrl (origin, someProduct));
    return request.askWhetherNewerVersionExists();
}

// A steady clock keeps the measured time right when the system time is changed during a test.
double secondsSince (std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

struct StatusCase
{
    int status;
    bool newerVersion;
};

void PrintTo (const StatusCase& c, std::ostream* out)
{
    *out << "status " << c.status;
}

class UpdateAnswer : public ::testing::TestWithParam<StatusCase>
{
};

TEST_P (UpdateAnswer, OnlyAcceptedMeansANewerVersion)
{
    LocalHttpServer server (answerAlways (GetParam().status));
    EXPECT_EQ (askServer (server.origin()), GetParam().newerVersion);
    // Comparing the whole list also catches a repeated request.
    EXPECT_EQ (server.requestLines(), std::vector<juce::String> { "GET /vintrel_update.php?v=1.0.7 HTTP/1.1" });
}

// 200 and 204 are successes in HTTP too, yet they must not count as a newer version.
INSTANTIATE_TEST_SUITE_P (Statuses, UpdateAnswer,
                          ::testing::Values (StatusCase { 202, true }, StatusCase { 200, false },
                                             StatusCase { 204, false }, StatusCase { 404, false },
                                             StatusCase { 500, false }));

struct RedirectCase
{
    int hops;
    int finalStatus;
    bool newerVersion;
};

void PrintTo (const RedirectCase& c, std::ostream* out)
{
    *out << c.hops << " hops to " << c.finalStatus;
}

class UpdateRedirects : public ::testing::TestWithParam<RedirectCase>
{
};

// The script sends the client through /hop/1 … /hop/N before the final answer.
TEST_P (UpdateRedirects, AreFollowedUpToFiveHops)
{
    const auto [hops, finalStatus, newerVersion] = GetParam();
    // The init captures give the script its own copies; C++17 does not let a lambda capture
    // structured bindings directly.
    LocalHttpServer server (
        [hops = hops, finalStatus = finalStatus] (const juce::String& target)
        {
            // A target outside /hop/ counts as hop 0. With hops = 2 the client is sent to /hop/1,
            // then /hop/2, where 2 < 2 fails and the final status goes out.
            const auto hop = target.startsWith ("/hop/") ? target.getTrailingIntValue() : 0;
            if (hop < hops)
                return LocalHttpServer::Answer { 302, "/hop/" + juce::String (hop + 1), false };
            return LocalHttpServer::Answer { finalStatus, {}, false };
        });

    EXPECT_EQ (askServer (server.origin()), newerVersion);
}

// Five and six hops both end in 202, so only the limit on redirects can make their results differ.
INSTANTIATE_TEST_SUITE_P (Chains, UpdateRedirects,
                          ::testing::Values (RedirectCase { 1, 202, true }, RedirectCase { 5, 202, true },
                                             RedirectCase { 6, 202, false }, RedirectCase { 3, 200, false },
                                             RedirectCase { 2, 404, false }));

TEST (UpdateRequest, AClosedPortMeansNoUpdateAtOnce)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE (askServer ("http://127.0.0.1:" + juce::String (LocalHttpServer::closedPort())));
    const auto seconds = secondsSince (start);
    std::cout << "closed port answered in " << seconds << " s\n";
    EXPECT_LT (seconds, 2.0);
}

TEST (UpdateRequest, AServerThatNeverAnswersIsAbandoned)
{
    // The status is 202, so an answer that did get through would turn the result true and fail the
    // test.
    LocalHttpServer server ([] (const juce::String&) { return LocalHttpServer::Answer { 202, {}, true }; });

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE (askServer (server.origin()));
    const auto seconds = secondsSince (start);
    std::cout << "a silent server was abandoned after " << seconds << " s\n";
    EXPECT_LT (seconds, 10.0);
}

TEST (UpdateRequest, CancelEndsARequestThatWaitsForItsAnswer)
{
    LocalHttpServer server ([] (const juce::String&) { return LocalHttpServer::Answer { 202, {}, true }; });
    kaver::UpdateRequest request (kaver::updateRequestUrl (server.origin(), someProduct));

    // The request is captured by reference and must outlive the thread. As the future is declared
    // later, it is destroyed first, and its destructor waits for the call, even when the assertion
    // below leaves early.
    auto answer = std::async (std::launch::async, [&request] { return request.askWhetherNewerVersionExists(); });
    // Cancelling only after the server has seen the request makes this the case of one already
    // under way.
    ASSERT_TRUE (server.waitForRequests (1, 5000));

    const auto start = std::chrono::steady_clock::now();
    request.cancel();
    // Taking the result waits for the other thread, so the time includes the whole wind-down.
    const auto newerVersion = answer.get();
    const auto seconds = secondsSince (start);
    std::cout << "a cancelled request ended after " << seconds << " s\n";

    EXPECT_FALSE (newerVersion);
    EXPECT_LT (seconds, 3.0);
}

TEST (UpdateRequest, CancelledBeforeItStartsItAsksNothing)
{
    LocalHttpServer server (answerAlways (202));
    kaver::UpdateRequest request (kaver::updateRequestUrl (server.origin(), someProduct));
    // The cancel has to persist until the later call; the server would answer 202, so without it
    // the result would be true.
    request.cancel();

    EXPECT_FALSE (request.askWhetherNewerVersionExists());
    EXPECT_TRUE (server.requestLines().empty());
}

TEST (MakerSite, TheTopPageIsTheOriginsRoot)
{
    EXPECT_TRUE (kaver::makerOrigin().startsWith ("https://"));
    // Passing false leaves query parameters out of the text.
    EXPECT_EQ (kaver::makerTopPage().toString (false), kaver::makerOrigin() + "/");
}
} // namespace
