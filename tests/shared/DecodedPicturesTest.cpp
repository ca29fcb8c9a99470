// Embedded pictures stay decoded while a plug-in window is open, and only then.
#include "shared/gui/DecodedPictures.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock pngOf (juce::Colour colour)
{
    juce::Image image (juce::Image::ARGB, 6, 4, true);
    image.clear (image.getBounds(), colour);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (image, png);
    return png.getMemoryBlock();
}

// Whether anything but JUCE's image cache holds the decoded picture: the cache lets go of a
// picture that only it holds once it has not been used for a while.
bool keptBeyondTheCache (const juce::MemoryBlock& png)
{
    const auto picture = kaver::decodedPicture (static_cast<const unsigned char*> (png.getData()),
                                                static_cast<int> (png.getSize()));
    EXPECT_TRUE (picture.isValid());
    return picture.getReferenceCount() > 2; // this copy and the cache's
}

TEST (DecodedPictures, KeptWhileAWindowIsOpenAndLetGoWhenTheLastCloses)
{
    const auto png = pngOf (juce::Colours::teal);
    EXPECT_FALSE (keptBeyondTheCache (png));
    {
        kaver::PicturesKeptDecoded firstWindow;
        {
            kaver::PicturesKeptDecoded secondWindow;
            EXPECT_TRUE (keptBeyondTheCache (png));
        }
        EXPECT_TRUE (keptBeyondTheCache (png));
    }
    EXPECT_FALSE (keptBeyondTheCache (png));
}

TEST (DecodedPictures, APictureThatDoesNotDecodeComesBackInvalid)
{
    const unsigned char notAPicture[] = { 1, 2, 3, 4 };
    kaver::PicturesKeptDecoded window;
    EXPECT_FALSE (kaver::decodedPicture (notAPicture, sizeof (notAPicture)).isValid());
}
} // namespace
