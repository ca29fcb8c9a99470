#pragma once

#include "UpdateRequest.h"

#include <atomic>
#include <memory>
#include <thread>

namespace kaver
{
// The once-per-instance background question to the maker's server whether a newer version exists.
// The answer goes into a flag that the owner keeps and that must outlive this object.
class UpdateCheck
{
public:
    UpdateCheck (std::atomic<bool>& newerVersionExists, juce::URL request);

    // Cancels a request still in progress and waits for the thread, so destroying the owner takes
    // about a second at most, whatever the server does.
    ~UpdateCheck();

    // Starts the thread on the first call; later calls do nothing. Builds made without the update
    // check start nothing and leave the flag false.
    void start();

private:
    std::atomic<bool>& newerVersionExists;
    const juce::URL requestAddress;
    std::atomic<bool> started { false };
    std::unique_ptr<UpdateRequest> request;
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (UpdateCheck)
};
} // namespace kaver
