// Embedded pictures stay decoded while a plug-in window is open, and only then.
#include "shared/gui/DecodedPictures.h"
#include "support/PicturesOfAWindow.h"

#include <gtest/gtest.h>

namespace
{
using kaver::testing::keptBeyondTheCache;

TEST (DecodedPictures, KeptWhileAWindowIsOpenAndLetGoWhenTheLastCloses)
{
    const auto png = kaver::testing::somePng();
    EXPECT_FALSE (keptBeyondTheCache (png));
    {
        kaver::PicturesKeptDecoded firstWindow;
        {
            kaver::PicturesKeptDecoded secondWindow;
            // Two holders are alive here; the inner one goes at the end of this block.
            EXPECT_TRUE (keptBeyondTheCache (png));
        }
        // Only firstWindow is left, and closing one of two windows must not release the picture.
        EXPECT_TRUE (keptBeyondTheCache (png));
    }
    EXPECT_FALSE (keptBeyondTheCache (png));
}

TEST (DecodedPictures, APictureThatDoesNotDecodeComesBackInvalid)
{
    const unsigned char notAPicture[] = { 1, 2, 3, 4 };
    // Held so that the bytes are refused even while pictures are being kept.
    kaver::PicturesKeptDecoded window;
    EXPECT_FALSE (kaver::decodedPicture (notAPicture, sizeof (notAPicture)).isValid());
}
} // namespace
