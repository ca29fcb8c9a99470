/*
 * Runs a list of render requests with a limited number of worker threads while the calling thread
 * keeps the message queue moving. The main loop fills free slots with new jobs, waits until a
 * worker raises its done flag, then collects the finished entries and destroys their jobs.
 * Outcomes are stored by request index, so their order does not depend on which render ends first.
 */
#include "RenderQueue.h"

#include "HostError.h"
#include "MessagePump.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <system_error>
#include <thread>

namespace host
{
namespace
{
    // One render in progress, shared between the message thread and its worker. The worker keeps a
    // reference to the entry, so entries live in a std::list, where adding or erasing others does
    // not move them. The destructor joins before the members go, so the job outlives the thread
    // that uses it even when an exception unwinds the list.
    struct Running
    {
        size_t index = 0;
        double startMs = 0;
        std::unique_ptr<RenderJob> job;
        std::string failure;
        // Set last by the worker: once it reads true, the failure text and the job's result are
        // complete.
        std::atomic<bool> done { false };
        std::thread worker;

        ~Running()
        {
            if (worker.joinable())
                worker.join();
        }
    };

    // Why a request cannot go ahead before anything is read, or nothing.
    std::string refusal (const std::vector<RenderRequest>& requests, size_t index)
    {
        const auto& output = requests[index].output;
        if (output == requests[index].input)
            return "the output would replace its own input: " + output.getFullPathName().toStdString();
        // Earlier requests count even if they failed themselves, so the second of two requests for
        // one output is refused either way.
        for (size_t earlier = 0; earlier < index; ++earlier)
            if (requests[earlier].output == output)
                return requests[earlier].input.getFullPathName().toStdString() + " is written to "
                       + output.getFullPathName().toStdString() + " already";
        return {};
    }
} // namespace

std::vector<RenderQueue::Outcome> RenderQueue::run (PluginLoader& loader, const juce::PluginDescription& plugin,
                                                    const std::vector<RenderRequest>& requests, int jobs,
                                                    const Finished& finished)
{
    std::vector<Outcome> outcomes (requests.size());
    for (size_t index = 0; index < requests.size(); ++index)
        outcomes[index].request = requests[index];

    size_t finishedCount = 0;
    const auto conclude = [&] (size_t index, double startMs)
    {
        outcomes[index].seconds = (juce::Time::getMillisecondCounterHiRes() - startMs) / 1000.0;
        finished (outcomes[index], ++finishedCount);
    };

    std::list<Running> running;
    for (size_t next = 0; next < requests.size() || ! running.empty();)
    {
        // A jobs value of zero or less still renders one file at a time.
        while (next < requests.size() && running.size() < static_cast<size_t> (std::max (1, jobs)))
        {
            const auto index = next++;
            const auto startMs = juce::Time::getMillisecondCounterHiRes();
            try
            {
                if (const auto reason = refusal (requests, index); ! reason.empty())
                    throw HostError (reason);
                // Built before the entry is added, so a constructor that throws leaves nothing in
                // the running list.
                auto job = std::make_unique<RenderJob> (loader, plugin, requests[index]);

                auto& entry = running.emplace_back();
                entry.index = index;
                entry.startMs = startMs;
                entry.job = std::move (job);
                try
                {
                    entry.worker = std::thread (
                        [&entry]
                        {
                            // An exception that left a thread's function would end the whole
                            // process, so it is turned into text for the message thread to pick
                            // up.
                            try
                            {
                                entry.job->run();
                            }
                            catch (const std::exception& error)
                            {
                                entry.failure = error.what();
                            }
                            catch (...)
                            {
                                entry.failure = "the render failed";
                            }
                            entry.done = true;
                        });
                }
                catch (const std::system_error& error)
                {
                    // Without a worker this entry's done flag would stay false and the main loop
                    // would wait on it forever. The HostError then takes the same path as other
                    // failed starts.
                    running.pop_back();
                    throw HostError (std::string ("cannot start a thread to render on: ") + error.what());
                }
            }
            catch (const HostError& error)
            {
                outcomes[index].failure = error.what();
                conclude (index, startMs);
            }
        }

        // Happens when the remaining requests all failed to start; waiting here would have nothing
        // to end it.
        if (running.empty())
            continue;
        // A render takes as long as its file: the message thread is served meanwhile, a second at a time.
        const auto anyDone = [&running]
        {
            return std::any_of (running.begin(), running.end(), [] (const Running& entry) { return entry.done.load(); });
        };
        while (! runMessagesUntil (anyDone, 1000))
        {
        }

        // Several renders may have ended during one wait, so the whole list is swept before slots
        // are refilled.
        for (auto entry = running.begin(); entry != running.end();)
        {
            if (! entry->done)
            {
                ++entry;
                continue;
            }
            entry->worker.join();
            auto& outcome = outcomes[entry->index];
            if (entry->failure.empty())
                outcome.rendered = entry->job->result();
            else
                outcome.failure = entry->failure;
            entry->job.reset(); // the instance goes on the message thread
            conclude (entry->index, entry->startMs);
            entry = running.erase (entry);
        }
    }
    return outcomes;
}
} // namespace host
