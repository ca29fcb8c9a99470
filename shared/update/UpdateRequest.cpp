#include "UpdateRequest.h"

namespace kaver
{
UpdateRequest::UpdateRequest (const juce::URL& address) : stream (address, false)
{
    stream.withConnectionTimeout (connectionTimeoutMs);
}

bool UpdateRequest::askWhetherNewerVersionExists()
{
    const auto opened = stream.connect (nullptr) && ! stream.isError();
    const auto statusCode = stream.getStatusCode();
    stream.cancel(); // closes the connection; neither the headers nor the body are looked at
    return opened && statusCode == newerVersionStatus;
}

void UpdateRequest::cancel()
{
    stream.cancel();
}
} // namespace kaver
