#include "DecodedPictures.h"

#include <map>

namespace kaver
{
namespace
{
// Touched on the message thread only, where windows open, close and paint.
int windowsKeepingPictures = 0;
std::map<const unsigned char*, juce::Image> keptPictures;
} // namespace

juce::Image decodedPicture (const unsigned char* png, int size)
{
    if (windowsKeepingPictures == 0)
        return juce::ImageCache::getFromMemory (png, size);

    auto& kept = keptPictures[png];
    if (kept.isNull())
        kept = juce::ImageCache::getFromMemory (png, size);
    return kept;
}

PicturesKeptDecoded::PicturesKeptDecoded()
{
    ++windowsKeepingPictures;
}

PicturesKeptDecoded::~PicturesKeptDecoded()
{
    if (--windowsKeepingPictures == 0)
        keptPictures.clear();
}
} // namespace kaver
