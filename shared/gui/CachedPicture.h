#pragma once

#include <juce_graphics/juce_graphics.h>

namespace kaver
{
// One of the plug-in's embedded PNG pictures. JUCE's image cache decodes it at the first use and
// hands out the same image afterwards, so painting decodes nothing. A picture that does not decode
// comes back invalid (0 x 0), and drawing it draws nothing.
inline juce::Image cachedPicture (const unsigned char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace kaver
