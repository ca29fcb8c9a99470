#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kaver
{
// An embedded PNG picture decoded. JUCE's image cache decodes it at the first use and hands out
// the same image afterwards; while a plug-in window is open, every picture it has decoded stays
// decoded until the last window closes. The cache alone lets go of a picture nobody has used for
// a few seconds, and a layer that a window draws afresh only every few seconds would decode its
// pictures again each time. A picture that does not decode comes back invalid (0 x 0), and
// drawing it draws nothing.
juce::Image decodedPicture (const unsigned char* png, int size);

// Held by each plug-in window: while one lives, decoded pictures are kept.
class PicturesKeptDecoded
{
public:
    PicturesKeptDecoded();
    ~PicturesKeptDecoded();
    PicturesKeptDecoded (const PicturesKeptDecoded&) = delete;
    PicturesKeptDecoded& operator= (const PicturesKeptDecoded&) = delete;
};
} // namespace kaver
