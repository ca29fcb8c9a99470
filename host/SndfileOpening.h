#pragma once

#include <sndfile.h>

#include <functional>
#include <string>

namespace host
{
// libsndfile keeps the reason an open failed in globals that every thread shares: opens go one
// at a time, and the reason is read before the next one starts.
struct SndfileOpening
{
    SNDFILE* file = nullptr;
    std::string failure; // when `file` is null

    static SndfileOpening run (const std::function<SNDFILE*()>& open);
};
} // namespace host
