/*
 * Runs the caller's open under one process-wide lock and copies the error text before releasing
 * it.
 */
#include "SndfileOpening.h"

#include <mutex>

namespace host
{
SndfileOpening SndfileOpening::run (const std::function<SNDFILE*()>& open)
{
    static std::mutex opening;
    const std::lock_guard lock (opening);

    SndfileOpening result;
    result.file = open();
    if (result.file == nullptr)
        result.failure = sf_strerror (nullptr);
    return result;
}
} // namespace host
