#pragma once

#include "Vst3StateCheck.h"

#include <cstdint>
#include <vector>

namespace kaver
{
// isReadableVst3State over a host's IBStream, read whole from its start as JUCE's VST3 client reads
// it; the stream is left at its start. A template on the stream type keeps the VST3 SDK's headers
// out of the kit: the client that calls this already has them.
template <typename Stream>
bool isReadableVst3Stream (Stream& stream)
{
    constexpr std::size_t largestState = 0x7ffffffe; // the client refuses what an int cannot count
    constexpr std::int32_t bytesPerRead = 4096;

    if (stream.seek (0, Stream::kIBSeekSet, nullptr) != 0)
        return false;

    std::vector<unsigned char> state;
    for (;;)
    {
        const auto offset = state.size();
        state.resize (offset + bytesPerRead);
        std::int32_t bytesRead = 0;
        const auto result = stream.read (state.data() + offset, bytesPerRead, &bytesRead);
        state.resize (offset + static_cast<std::size_t> (bytesRead < 0 ? 0 : bytesRead > bytesPerRead ? bytesPerRead : bytesRead));
        if (result != 0 || bytesRead <= 0 || state.size() > largestState)
            break;
    }

    return stream.seek (0, Stream::kIBSeekSet, nullptr) == 0 && state.size() <= largestState
        && isReadableVst3State (state.data(), static_cast<int> (state.size()));
}
} // namespace kaver
