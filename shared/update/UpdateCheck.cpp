#include "UpdateCheck.h"

#include "MakerSite.h"

namespace kaver
{
UpdateCheck::UpdateCheck (std::atomic<bool>& flag, juce::URL address)
    : newerVersionExists (flag), requestAddress (std::move (address))
{
}

UpdateCheck::~UpdateCheck()
{
    if (request != nullptr)
        request->cancel();
    if (thread.joinable())
        thread.join();
}

void UpdateCheck::start()
{
    if (! updateCheckEnabled())
        return;

    auto notStarted = false;
    if (! started.compare_exchange_strong (notStarted, true))
        return;

    // Made before the thread runs, so that the destructor can always reach it to cancel it.
    request = std::make_unique<UpdateRequest> (requestAddress);
    // Only ever raises the flag: a check that ends without an answer leaves it as it was.
    thread = std::thread ([this]
                          {
                              if (request->askWhetherNewerVersionExists())
                                  newerVersionExists = true;
                          });
}
} // namespace kaver
