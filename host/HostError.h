#pragma once

#include <stdexcept>

namespace host
{
// A failure the host tool reports as one line and a non-zero exit.
struct HostError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
} // namespace host
