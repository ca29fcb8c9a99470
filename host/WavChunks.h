#pragma once

#include <juce_core/juce_core.h>

namespace host
{
// The chunks of a RIFF WAVE file as JUCE's WAV reader walks them. That reader trusts each chunk's
// size: a file of a few hundred bytes claiming a 4 GB "smpl", "cue " or "LIST" chunk makes it
// allocate gigabytes, or loop for minutes. Only the audio data may be cut short, as a recording
// that stopped early is.
struct WavChunks
{
    // The type of the first chunk, other than the audio data, that claims more bytes than the
    // stream holds; empty when every chunk fits. Leaves the stream where it was.
    static juce::String findChunkLongerThanTheStream (juce::InputStream& stream);
};
} // namespace host
