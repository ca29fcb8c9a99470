#pragma once

#include <clap/clap.h>

#include <juce_core/juce_core.h>

namespace host
{
// The streams of CLAP's state extension over memory: what a plug-in saves is appended to a block,
// and a load reads a block from its start.
struct ClapOutputStream
{
    ClapOutputStream();

    clap_ostream stream{};
    juce::MemoryBlock written;
};

struct ClapInputStream
{
    explicit ClapInputStream (const void* data, size_t size);

    clap_istream stream{};
    const char* data;
    size_t size, position = 0;
};
} // namespace host
