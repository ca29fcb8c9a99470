#include "UpdateRequest.h"

namespace kaver
{
UpdateRequest::UpdateRequest (const juce::URL& address) : stream (address, false)
{
    stream.withConnectionTimeout (connectionTimeoutMs);
}

bool UpdateRequest::askWhetherNewerVersionExists()
{
    const auto connected = stream.connect (nullptr);

    // JUCE's stream reads its connection handle unguarded in isError() and getStatusCode(), while
    // cancel() frees it under the stream's own lock; ours keeps those reads apart from cancel().
    const std::scoped_lock noCancelMeanwhile (cancelLock);
    const auto opened = connected && ! stream.isError();
    const auto statusCode = stream.getStatusCode();
    stream.cancel(); // closes the connection; neither the headers nor the body are looked at
    return opened && statusCode == newerVersionStatus;
}

void UpdateRequest::cancel()
{
    const std::scoped_lock noReadMeanwhile (cancelLock);
    stream.cancel();
}
} // namespace kaver
