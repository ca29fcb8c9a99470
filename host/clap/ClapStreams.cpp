/*
 * Backs CLAP's stream callbacks with memory: each callback recovers its object from ctx, so that
 * object must stay at the same address while a plug-in uses the stream.
 */
#include "ClapStreams.h"

#include <algorithm>
#include <cstring>

namespace host
{
ClapOutputStream::ClapOutputStream()
{
    stream.ctx = this;
    stream.write = [] (const clap_ostream* self, const void* buffer, uint64_t size) -> int64_t
    {
        static_cast<ClapOutputStream*> (self->ctx)->written.append (buffer, static_cast<size_t> (size));
        return static_cast<int64_t> (size);
    };
}

ClapInputStream::ClapInputStream (const void* bytes, size_t byteCount)
    : data (static_cast<const char*> (bytes)), size (byteCount)
{
    stream.ctx = this;
    stream.read = [] (const clap_istream* self, void* buffer, uint64_t wanted) -> int64_t
    {
        auto& source = *static_cast<ClapInputStream*> (self->ctx);
        // Clipped to what is left: with 10 bytes, position 8 and 4 wanted, this gives 2, then 0,
        // CLAP's end of stream.
        const auto length = std::min (static_cast<size_t> (wanted), source.size - source.position);
        if (length > 0)
            std::memcpy (buffer, source.data + source.position, length);
        source.position += length;
        return static_cast<int64_t> (length);
    };
}
} // namespace host
