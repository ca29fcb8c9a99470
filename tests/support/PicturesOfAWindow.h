#pragma once

#include "shared/gui/DecodedPictures.h"

#include <gtest/gtest.h>

namespace kaver::testing
{
// Whether anything but JUCE's image cache holds this PNG's decoded picture: the cache lets go of a
// picture only it holds once it has not been used for a few seconds.
inline bool keptBeyondTheCache (const juce::MemoryBlock& png)
{
    const auto picture =
        decodedPicture (static_cast<const unsigned char*> (png.getData()), static_cast<int> (png.getSize()));
    EXPECT_TRUE (picture.isValid());
    return picture.getReferenceCount() > 2; // this copy and the cache's
}

inline juce::MemoryBlock somePng()
{
    juce::Image image (juce::Image::ARGB, 6, 4, true);
    image.clear (image.getBounds(), juce::Colours::teal);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (image, png);
    return png.getMemoryBlock();
}

// A plug-in's real window keeps the pictures decoded while it is open, and lets them go when it
// closes.
template <typename Processor, typename Editor>
void expectPicturesKeptDecodedWhileTheWindowIsOpen()
{
    const auto png = somePng();
    Processor processor;
    ASSERT_FALSE (keptBeyondTheCache (png)) << "no window open yet";
    {
        Editor editor (processor);
        EXPECT_TRUE (keptBeyondTheCache (png)) << "while the window is open";
    }
    EXPECT_FALSE (keptBeyondTheCache (png)) << "once it has closed";
}
} // namespace kaver::testing
