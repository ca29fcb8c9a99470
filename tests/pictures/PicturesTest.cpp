// Decodes every picture compiled into the two plug-ins, at the window's size and at twice it,
// and checks what the editors rely on: pixel size, frame layout, where a picture must be
// transparent or opaque, where digit ink lies, and that the filmstrip knobs turn their pointers
// frame by frame; that each twice-as-large picture shows the same as the window-size one, drawn
// at its own resolution; and that the window-size pictures stay exactly as they are.
#include "HalcoryPictures.h"
#include "VintrelPictures.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// What the lowest and highest alpha over all pixels of a picture, all its frames together, must
// show. Single frames are checked separately.
enum class Alpha
{
    mixed,       // transparent somewhere and visible somewhere
    opaque,      // every pixel fully opaque
    transparent  // every pixel fully transparent
};

// One row of the tables below: where a picture's two encoded files lie in memory and what they
// must decode to. The first five members are filled in by the PICTURE macro, so their order must
// match its expansion.
struct Expected
{
    const char* name;
    const unsigned char* data;  // at the window's size
    // In bytes of the encoded file, not in pixels.
    int size;
    const unsigned char* data2x;  // at twice the width and height
    int size2x;
    int width;  // at the window's size
    // Of the whole strip, all frames together, so it must be a multiple of the number of frames.
    int height;
    int frames;
    Alpha alpha;
    // Counted from 0 at the top. For Vintrel's temp22, 46 rows in 2 frames, { 0 } means that rows
    // 0 to 22 must be clear.
    std::vector<int> emptyFrames;  // frames that must be fully transparent
    // Taken over the encoded bytes, so saving the same pixels again with another compression
    // changes it too.
    std::uint64_t digest;          // of the window-size file's bytes, as committed
};

// The pictures are drawn for the window's own pixels and for screens of twice the density.
constexpr int scales[] { 1, 2 };

// How GoogleTest names a case in its listings.
void PrintTo (const Expected& expected, std::ostream* out)
{
    *out << expected.name;
}

// JUCE's image cache finds an image by the address of its data, so the tests can ask for the same
// picture repeatedly without decoding it each time. Images from the cache share their pixels:
// treat them as read-only. Data that can't be decoded gives an invalid image.
juce::Image decode (const unsigned char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// Any scale other than 1 selects the larger file, so only the values in `scales` make sense here.
juce::Image decodeAt (const Expected& expected, int scale)
{
    return scale == 1 ? decode (expected.data, expected.size) : decode (expected.data2x, expected.size2x);
}

// Compares addresses, not contents: `data` must be the very array the table points to. It is a
// template so that it takes the table of either namespace. The result points into that table, or
// is null when no entry matches.
template <typename Picture>
const Picture* findPicture (const Picture* pictures, int count, const unsigned char* data)
{
    for (int i = 0; i < count; ++i)
        if (pictures[i].data == data)
            return pictures + i;
    return nullptr;
}

// The picture whose window-size bytes are `data`, decoded at scale 1 or 2.
juce::Image decodeAt (const unsigned char* data, int size, int scale)
{
    // The window-size bytes are already in hand, so the tables are searched only for the larger
    // picture.
    if (scale == 1)
        return decode (data, size);
    // The rules further down name a picture by its window-size array alone; the table entry with
    // that address leads to its larger counterpart.
    if (const auto* picture = findPicture (VintrelPictures::allPictures, VintrelPictures::numPictures, data))
        return decode (picture->data2x, picture->size2x);
    if (const auto* picture = findPicture (HalcoryPictures::allPictures, HalcoryPictures::numPictures, data))
        return decode (picture->data2x, picture->size2x);
    // This marks the test as failed without stopping it; the caller goes on with an invalid image.
    ADD_FAILURE() << "not an embedded picture";
    return {};
}

// Expands to the first five members of Expected: PICTURE (VintrelPictures, temp1) gives "temp1",
// VintrelPictures::temp1, temp1Size, temp1_2x and temp1_2xSize, the last three in the same
// namespace. The name leaves the namespace out, so both tables hold a "temp1".
#define PICTURE(ns, n) #n, ns::n, ns::n##Size, ns::n##_2x, ns::n##_2xSize

// After the macro come width, height, frames, transparency, empty frames and digest. The rows must
// stand in the order of VintrelPictures::allPictures, because expectTableMatches compares by
// position. An example of a strip is temp21: 341 rows in 11 frames make 31 rows per frame.
const std::vector<Expected> vintrelPictures {
    { PICTURE (VintrelPictures, temp1), 70, 210, 3, Alpha::mixed, {}, 0xfc5b27e5eef5a217ull },
    { PICTURE (VintrelPictures, temp2), 326, 303, 1, Alpha::mixed, {}, 0x7a4a98aeb79f5595ull },
    { PICTURE (VintrelPictures, temp3), 18, 34, 1, Alpha::opaque, {}, 0x807245be433eec45ull },
    { PICTURE (VintrelPictures, temp4), 1, 1, 1, Alpha::transparent, {}, 0x5d273adf653b6f92ull },
    { PICTURE (VintrelPictures, temp5), 350, 600, 1, Alpha::opaque, {}, 0x2694e4939e5491c0ull },
    { PICTURE (VintrelPictures, temp6), 350, 600, 1, Alpha::mixed, {}, 0x1d1c1d6bc75fb658ull },
    { PICTURE (VintrelPictures, temp7), 170, 97, 1, Alpha::mixed, {}, 0x77cd0d5ba61f0510ull },
    { PICTURE (VintrelPictures, temp8), 8, 34, 1, Alpha::mixed, {}, 0x5717b7252831ac50ull },
    { PICTURE (VintrelPictures, temp9), 45, 90, 2, Alpha::mixed, {}, 0x6c4c1331f901e946ull },
    { PICTURE (VintrelPictures, temp10), 191, 187, 1, Alpha::mixed, {}, 0x923760ba387c320full },
    { PICTURE (VintrelPictures, temp11), 71, 71, 1, Alpha::mixed, {}, 0x1384ffabb9a56453ull },
    { PICTURE (VintrelPictures, temp12), 71, 71, 1, Alpha::mixed, {}, 0x921c27928bfaf69cull },
    { PICTURE (VintrelPictures, temp13), 337, 140, 1, Alpha::mixed, {}, 0x640609aa77346e44ull },
    { PICTURE (VintrelPictures, temp14), 227, 242, 1, Alpha::mixed, {}, 0x42a8b3b9c4ffaa46ull },
    { PICTURE (VintrelPictures, temp15), 350, 68, 1, Alpha::mixed, {}, 0xae8856621858c940ull },
    { PICTURE (VintrelPictures, temp16), 350, 68, 1, Alpha::mixed, {}, 0x5e4e8a773ebf0f50ull },
    { PICTURE (VintrelPictures, temp17), 350, 68, 1, Alpha::mixed, {}, 0x5dced176c5ca6d10ull },
    { PICTURE (VintrelPictures, temp18), 350, 600, 1, Alpha::mixed, {}, 0x2c9e6a6905e5aa53ull },
    { PICTURE (VintrelPictures, temp19), 123, 83, 1, Alpha::mixed, {}, 0xdb5de13136d13608ull },
    { PICTURE (VintrelPictures, temp20), 65, 35, 1, Alpha::mixed, {}, 0x2f5aa0b9b18a280aull },
    { PICTURE (VintrelPictures, temp21), 18, 341, 11, Alpha::mixed, {}, 0x8d4cfb0f404435fcull },
    { PICTURE (VintrelPictures, temp22), 24, 46, 2, Alpha::mixed, { 0 }, 0x8f96b4649d6980d2ull },
    { PICTURE (VintrelPictures, temp23), 94, 376, 4, Alpha::mixed, {}, 0xefc40e01158eff48ull },
    { PICTURE (VintrelPictures, temp24), 74, 24, 2, Alpha::mixed, {}, 0x764ce26624323820ull },
    { PICTURE (VintrelPictures, temp25), 38, 210, 10, Alpha::mixed, {}, 0xb2da674d35c9aad1ull },
    { PICTURE (VintrelPictures, temp26), 61, 62, 1, Alpha::mixed, {}, 0xcdc9fc29e66dcf5dull },
    { PICTURE (VintrelPictures, temp27), 50, 51, 1, Alpha::mixed, {}, 0x36f8a04a83fad54dull },
    { PICTURE (VintrelPictures, temp28), 50, 51, 1, Alpha::mixed, {}, 0x679db802cdda40afull },
    { PICTURE (VintrelPictures, temp29), 348, 364, 1, Alpha::mixed, {}, 0x654448fc90d647feull },
    { PICTURE (VintrelPictures, temp30), 340, 339, 1, Alpha::mixed, {}, 0x0a6e57f3ce0d6c19ull },
    { PICTURE (VintrelPictures, temp31), 94, 94, 1, Alpha::mixed, {}, 0x1815509b969f339bull },
    { PICTURE (VintrelPictures, temp32), 94, 94, 1, Alpha::mixed, {}, 0xc1018efce020b7a9ull },
    { PICTURE (VintrelPictures, temp33), 85, 48, 1, Alpha::mixed, {}, 0xadb3973180316255ull },
    { PICTURE (VintrelPictures, temp34), 85, 48, 1, Alpha::mixed, {}, 0xa6ce5f780aa59a0bull },
    { PICTURE (VintrelPictures, temp35), 94, 94, 1, Alpha::mixed, {}, 0xdaa8286a73ca6551ull },
    { PICTURE (VintrelPictures, temp36), 78, 78, 1, Alpha::mixed, {}, 0x38ef6de36d336fe9ull },
    { PICTURE (VintrelPictures, temp37), 61, 61, 1, Alpha::mixed, {}, 0xf80d257ce0c63618ull },
    { PICTURE (VintrelPictures, temp38), 91, 364, 4, Alpha::mixed, {}, 0x1bbc1fad70d96964ull },
    { PICTURE (VintrelPictures, temp39), 350, 167, 1, Alpha::mixed, {}, 0xcc41da6271d37f19ull },
    { PICTURE (VintrelPictures, temp40), 350, 167, 1, Alpha::mixed, {}, 0x5ab4b94d0f5fcf42ull },
    { PICTURE (VintrelPictures, temp41), 350, 167, 1, Alpha::mixed, {}, 0x117b67eabd9de67eull },
    { PICTURE (VintrelPictures, temp42), 350, 167, 1, Alpha::mixed, {}, 0x59f43ee2aaf70c07ull },
};

// In the order of HalcoryPictures::allPictures. The two long strips are the knobs tested at the
// end: temp9 has 50 frames of 58 x 59 pixels, temp16 has 48 of 30 x 30.
const std::vector<Expected> halcoryPictures {
    { PICTURE (HalcoryPictures, temp1), 50, 39, 1, Alpha::mixed, {}, 0xc4629b59c673fa95ull },
    { PICTURE (HalcoryPictures, temp2), 420, 572, 1, Alpha::opaque, {}, 0x1f2d63e7a3879b7bull },
    { PICTURE (HalcoryPictures, temp3), 420, 572, 1, Alpha::opaque, {}, 0x50efc922c1ce84edull },
    { PICTURE (HalcoryPictures, temp4), 44, 88, 2, Alpha::mixed, { 0 }, 0xaf9934f8fdb89157ull },
    { PICTURE (HalcoryPictures, temp5), 10, 150, 1, Alpha::mixed, {}, 0x4f1d219de3bfb3c9ull },
    { PICTURE (HalcoryPictures, temp6), 10, 150, 1, Alpha::opaque, {}, 0x0fd757c19dd60344ull },
    { PICTURE (HalcoryPictures, temp7), 220, 156, 1, Alpha::mixed, {}, 0x877a80ecd37221fcull },
    { PICTURE (HalcoryPictures, temp8), 44, 43, 1, Alpha::mixed, {}, 0x42d3edfeaff41ff1ull },
    { PICTURE (HalcoryPictures, temp9), 58, 2950, 50, Alpha::mixed, {}, 0x02b5b13826dba6f2ull },
    { PICTURE (HalcoryPictures, temp10), 243, 54, 1, Alpha::mixed, {}, 0xe1e4963714ded3d1ull },
    { PICTURE (HalcoryPictures, temp11), 14, 8, 1, Alpha::mixed, {}, 0x15053ccfc66f6964ull },
    { PICTURE (HalcoryPictures, temp12), 133, 133, 1, Alpha::mixed, {}, 0xc83e4c2a1a8e800full },
    { PICTURE (HalcoryPictures, temp13), 406, 28, 1, Alpha::mixed, {}, 0x8f818fa5f7352fc0ull },
    { PICTURE (HalcoryPictures, temp14), 20, 340, 10, Alpha::mixed, {}, 0xc6953abc1c354e51ull },
    { PICTURE (HalcoryPictures, temp15), 14, 13, 1, Alpha::mixed, {}, 0xe84b5ac619b3012bull },
    { PICTURE (HalcoryPictures, temp16), 30, 1440, 48, Alpha::mixed, {}, 0xd3faf10fc9f9acacull },
};

#undef PICTURE

int alphaAt (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getAlpha(); }

// Starts the wrong way round, so the first pixel looked at sets both ends. An area without pixels
// keeps 255 and 0 and would pass as opaque and as transparent alike, so check that there are
// pixels before relying on it.
struct AlphaRange
{
    int lowest = 255;
    int highest = 0;
};

// The right and bottom edges are exclusive, as in JUCE's rectangles.
AlphaRange alphaRange (const juce::Image& image, juce::Rectangle<int> area)
{
    AlphaRange range;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto a = alphaAt (image, x, y);
            range.lowest = std::min (range.lowest, a);
            range.highest = std::max (range.highest, a);
        }
    return range;
}

// Works from the image's own height, so the same call serves both scales: frame 3 of Halcory's
// temp9 starts at row 177 at window size and at row 354 at twice it. The division must leave no
// remainder, or the frames drift away from the drawn ones.
juce::Rectangle<int> frameArea (const juce::Image& image, int frames, int frame)
{
    const auto frameHeight = image.getHeight() / frames;
    return { 0, frame * frameHeight, image.getWidth(), frameHeight };
}

// Both areas must have the same size, since only that of `a` is used. Returns at the first pixel
// that differs.
bool sameFrames (const juce::Image& image, juce::Rectangle<int> a, juce::Rectangle<int> b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (image.getPixelAt (a.getX() + x, a.getY() + y) != image.getPixelAt (b.getX() + x, b.getY() + y))
                return false;
    return true;
}

// Ink is what reads as the glyph itself rather than its glow: at least half opaque.
constexpr int inkAlpha = 128;

// The rows that hold at least one ink pixel, counted from the top of the area. They come in
// ascending order and once each, so front and back are the topmost and bottommost ink; without ink
// the list is empty.
std::vector<int> inkRows (const juce::Image& image, juce::Rectangle<int> area)
{
    std::vector<int> rows;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (alphaAt (image, x, y) >= inkAlpha)
            {
                rows.push_back (y - area.getY());
                // One ink pixel is enough; going on would list the row again.
                break;
            }
    return rows;
}

// Each TEST_P on this fixture runs once for every row of both tables, which are attached by the
// INSTANTIATE lines below.
class EmbeddedPicture : public ::testing::TestWithParam<Expected>
{
};

TEST_P (EmbeddedPicture, DecodesWithItsSizeFramesAndTransparencyAtEveryScale)
{
    const auto& expected = GetParam();
    // Stops the test here, because frameArea would otherwise cut the strip at the wrong rows and
    // every frame check would mislead.
    ASSERT_EQ (expected.height % expected.frames, 0) << "frames must be equal and stacked vertically";
    for (const auto scale : scales)
    {
        SCOPED_TRACE ("at scale " + std::to_string (scale));
        const auto image = decodeAt (expected, scale);
        ASSERT_TRUE (image.isValid());
        // A strip keeps its layout: the same frames, each scale times as wide and as tall.
        EXPECT_EQ (image.getWidth(), expected.width * scale);
        EXPECT_EQ (image.getHeight(), expected.height * scale);

        const auto whole = alphaRange (image, image.getBounds());
        switch (expected.alpha)
        {
            // If the lowest alpha is 255, every pixel has it; the transparent case uses the
            // highest in the same way.
            case Alpha::opaque: EXPECT_EQ (whole.lowest, 255); break;
            case Alpha::transparent: EXPECT_EQ (whole.highest, 0); break;
            case Alpha::mixed:
                EXPECT_LT (whole.lowest, 255) << "nothing of what lies under it would show";
                EXPECT_GT (whole.highest, 0);
                break;
        }

        for (int frame = 0; frame < expected.frames; ++frame)
        {
            const auto& emptyFrames = expected.emptyFrames;
            const auto empty = std::find (emptyFrames.begin(), emptyFrames.end(), frame) != emptyFrames.end();
            const auto range = alphaRange (image, frameArea (image, expected.frames, frame));
            if (empty)
            {
                EXPECT_EQ (range.highest, 0) << "frame " << frame << " must be fully transparent";
            }
            else if (expected.alpha != Alpha::transparent)
            {
                // One pixel of at least half opacity is enough. A frame with only a faint glow
                // counts as showing nothing, unless the table lists it as empty.
                EXPECT_GE (range.highest, inkAlpha) << "frame " << frame << " shows nothing";
            }
        }

        // Each frame of a strip is a different state: a repeated frame would freeze the control.
        for (int frame = 1; frame < expected.frames; ++frame)
        {
            // Only neighbours are compared: 49 pairs for a strip of 50 frames, none for a single
            // picture.
            const auto previous = frameArea (image, expected.frames, frame - 1);
            EXPECT_FALSE (sameFrames (image, previous, frameArea (image, expected.frames, frame)))
                << "frames " << frame - 1 << " and " << frame << " are identical";
        }
    }
}

// The 64-bit FNV-1a hash. Each byte is mixed in by XOR before the multiplication, which wraps
// modulo 2^64; swapping the two steps gives another hash, and no digest in the tables would match.
std::uint64_t fnv1a (const unsigned char* data, int size)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (int i = 0; i < size; ++i)
    {
        hash ^= data[i];
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// At scale 1 the windows draw exactly what they always have: redrawing the art, for whatever
// scale, must leave these files as they are, byte for byte.
TEST_P (EmbeddedPicture, AtWindowSizeIsTheCommittedFile)
{
    const auto& expected = GetParam();
    const auto digest = fnv1a (expected.data, expected.size);
    std::ostringstream hex;
    // Written just as the tables write it, padded to 16 digits and with the suffix, so that it can
    // be pasted in. Without the padding, a digest such as that of Vintrel's temp30 would lose its
    // leading zero.
    hex << "0x" << std::hex << std::setw (16) << std::setfill ('0') << digest << "ull";
    EXPECT_EQ (digest, expected.digest)
        << "the picture has changed; if it was redrawn on purpose, its digest is now " << hex.str();
}

// Premultiplied ARGB pixels, so that colour under full transparency does not count.
std::vector<juce::PixelARGB> pixelsOf (const juce::Image& image)
{
    // The decoder may choose another pixel format. Converting first guarantees the four-byte
    // layout that the cast below relies on.
    const auto argb = image.convertedToFormat (juce::Image::ARGB);
    const juce::Image::BitmapData bitmap (argb, juce::Image::BitmapData::readOnly);
    std::vector<juce::PixelARGB> pixels;
    pixels.reserve (static_cast<size_t> (bitmap.width * bitmap.height));
    // Copies row by row without any padding between rows, so pixel (x, y) ends up at y * width +
    // x. The test below indexes the result that way.
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            pixels.push_back (*reinterpret_cast<const juce::PixelARGB*> (bitmap.getPixelPointer (x, y)));
    return pixels;
}

// Index 0 is alpha, then red, green and blue. The index is not checked, so it must stay within 0
// to 3.
int channel (const juce::PixelARGB& p, int index)
{
    const int values[] { p.getAlpha(), p.getRed(), p.getGreen(), p.getBlue() };
    return values[index];
}

// The twice-as-large picture is the same picture: averaged over each 2 x 2 block it matches the
// window-size one to about a level in 255 (its edges are sharper and its blurs taken on the finer
// grid; 1.2 at most, the bezel's thin rings). Something misplaced by a window pixel, a glow or a
// shadow drawn at the wrong scale, or another picture differs by several levels.
// And it is drawn at its own resolution, not enlarged: where the window-size picture has detail,
// an enlarged one repeats each pixel as a flat 2 x 2 block; drawn anew, at most 30 % are flat
// (the fader cap, whose grooves follow whole window rows).
TEST_P (EmbeddedPicture, AtTwiceTheSizeShowsTheSameDrawnAtItsOwnResolution)
{
    const auto& expected = GetParam();
    const auto one = decodeAt (expected, 1);
    const auto two = decodeAt (expected, 2);
    // Must hold before the pixels are compared: the index arithmetic below assumes a larger
    // picture of exactly twice the width and height, and would read outside the vector otherwise.
    ASSERT_EQ (two.getBounds(), one.getBounds() * 2);
    const auto small = pixelsOf (one);
    const auto large = pixelsOf (two);
    const auto width = one.getWidth();
    const auto height = one.getHeight();
    const auto smallAt = [&] (int x, int y) { return small[static_cast<size_t> (y * width + x)]; };
    // Here x and y count pixels of the larger picture, while `width` is that of the smaller one,
    // hence the factor 2 in the row length.
    const auto largeAt = [&] (int x, int y) { return large[static_cast<size_t> (y * 2 * width + x)]; };

    double differenceSum = 0.0;
    int detailed = 0;
    int flat = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The four pixels that cover window pixel (x, y): for (3, 5) they are columns 6 and 7
            // of rows 10 and 11.
            const juce::PixelARGB block[] { largeAt (2 * x, 2 * y), largeAt (2 * x + 1, 2 * y),
                                            largeAt (2 * x, 2 * y + 1), largeAt (2 * x + 1, 2 * y + 1) };
            const auto pixel = smallAt (x, y);
            auto hasDetail = false;
            auto blockIsFlat = true;
            for (int c = 0; c < 4; ++c)
            {
                auto blockSum = 0;
                for (const auto& corner : block)
                {
                    blockSum += channel (corner, c);
                    // Every corner must equal the first in all four channels for the block to stay
                    // flat.
                    blockIsFlat = blockIsFlat && channel (corner, c) == channel (block[0], c);
                }
                // Corners of 100, 100, 104 and 104 average 102; against a window pixel of 101 they
                // add 1 to the sum.
                differenceSum += std::abs (blockSum / 4.0 - channel (pixel, c));
                // Looking only right and down visits each pair of neighbours once. The step must
                // exceed 8 levels in some channel, so gentle gradients don't count as detail. The
                // last column and row have no neighbour on that side.
                if (x + 1 < width)
                    hasDetail = hasDetail || std::abs (channel (smallAt (x + 1, y), c) - channel (pixel, c)) > 8;
                if (y + 1 < height)
                    hasDetail = hasDetail || std::abs (channel (smallAt (x, y + 1), c) - channel (pixel, c)) > 8;
            }
            // Flat blocks in plain areas are expected at any resolution, so they are counted only
            // where the small picture has detail.
            if (hasDetail)
            {
                ++detailed;
                flat += blockIsFlat ? 1 : 0;
            }
        }

    // The sum runs over four channels of every window pixel, hence the divisor. The limit leaves
    // some room above the 1.2 measured.
    EXPECT_LE (differenceSum / (4.0 * width * height), 2.0) << "mean difference in levels of 255";
    // At most half may be flat: 30 of 100 pass as 60 <= 100, while a plain enlargement has all 100
    // flat and fails. Multiplying instead of dividing also lets a picture without any detail pass,
    // such as one of a single pixel.
    EXPECT_LE (2 * flat, detailed) << flat << " of " << detailed << " blocks where the picture has detail are flat";
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within a suite.
std::string pictureName (const ::testing::TestParamInfo<Expected>& info) { return info.param.name; }

// Two instantiations, because names such as "temp1" occur in both tables; the prefix tells them
// apart in the listings. The tables must be defined above these lines, since namespace-scope
// objects of one file are initialised in order.
INSTANTIATE_TEST_SUITE_P (Vintrel, EmbeddedPicture, ::testing::ValuesIn (vintrelPictures), pictureName);
INSTANTIATE_TEST_SUITE_P (Halcory, EmbeddedPicture, ::testing::ValuesIn (halcoryPictures), pictureName);

// Compares the embedded table with the expectations position by position, so a swapped pair fails
// as well as a missing picture.
template <typename Picture>
void expectTableMatches (const Picture* embedded, int count, const std::vector<Expected>& expected)
{
    // Protects the indexing below. A failed ASSERT leaves only this function, so the caller still
    // checks the other table.
    ASSERT_EQ (static_cast<size_t> (count), expected.size()) << "a picture without expectations, or a lost one";
    for (int i = 0; i < count; ++i)
    {
        EXPECT_STREQ (embedded[i].name, expected[static_cast<size_t> (i)].name);
        // Compares addresses: the row's macro must have named the very array that the embedded
        // table holds.
        EXPECT_EQ (embedded[i].data, expected[static_cast<size_t> (i)].data);
        EXPECT_EQ (embedded[i].data2x, expected[static_cast<size_t> (i)].data2x);
        EXPECT_EQ (embedded[i].name, "temp" + std::to_string (i + 1)) << "names run temp1, temp2, ... in order";
    }
}

// The parameterised tests go through the expectations, not the embedded tables. A picture added
// without a row here would therefore stay untested, and this test is what reports it.
TEST (PictureTables, EveryEmbeddedPictureHasExpectations)
{
    expectTableMatches (VintrelPictures::allPictures, VintrelPictures::numPictures, vintrelPictures);
    expectTableMatches (HalcoryPictures::allPictures, HalcoryPictures::numPictures, halcoryPictures);
}

// --- exact areas ---------------------------------------------------------------------------------

struct OpaqueArea
{
    const char* name;
    const unsigned char* data;
    int size;
    // Given as x, y, width and height: { 49, 34, 156, 51 } covers columns 49 to 204 and rows 34 to
    // 84.
    juce::Rectangle<int> area;  // in window pixels: opaque exactly here and nowhere else
};

TEST (OpaqueAreas, AreFullyOpaqueInsideAndNowhereElse)
{
    const OpaqueArea cases[] {
        { "Halcory fader cap temp7", HalcoryPictures::temp7, HalcoryPictures::temp7Size, { 49, 34, 156, 51 } },
        { "Halcory peak lamp temp8", HalcoryPictures::temp8, HalcoryPictures::temp8Size, { 14, 13, 16, 16 } },
    };
    for (const auto& c : cases)
        for (const auto scale : scales)
        {
            SCOPED_TRACE (std::string (c.name) + " at scale " + std::to_string (scale));
            const auto image = decodeAt (c.data, c.size, scale);
            ASSERT_TRUE (image.isValid());
            // Scales position and size together: { 14, 13, 16, 16 } becomes { 28, 26, 32, 32 }.
            const auto area = c.area * scale;
            int wrong = 0;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                {
                    const auto opaque = alphaAt (image, x, y) == 255;
                    // A pixel is wrong if it is opaque outside the area or less than fully opaque
                    // inside it. The increment runs only for wrong pixels, and only the first is
                    // reported, so a shifted picture doesn't flood the log; the total follows
                    // below.
                    if (opaque != area.contains (x, y) && ++wrong == 1)
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << (opaque ? "" : "not ") << "opaque";
                }
            EXPECT_EQ (wrong, 0) << "pixels on the wrong side of the opaque area";
        }
}

struct PointRule
{
    const char* what;
    const unsigned char* data;
    int size;
    juce::Point<int> point;  // in window pixels
    // Neither value allows anything between: it is alpha 0 or alpha 255 for the whole window
    // pixel.
    bool transparent;        // else opaque
};

TEST (ScenePictures, ShowTheSceneThroughTheirWindowsAndCoverTheRest)
{
    using VintrelPictures::temp18, VintrelPictures::temp18Size, VintrelPictures::temp6, VintrelPictures::temp6Size;
    // The points are samples, one window pixel each, and say nothing about where the edges of a
    // window run. At twice the size, { 140, 222 } stands for the 2 x 2 pixels from (280, 444).
    const PointRule rules[] {
        { "skyline: centre of the moon window", temp6, temp6Size, { 140, 222 }, true },
        { "skyline: moon window, left", temp6, temp6Size, { 40, 200 }, true },
        { "skyline: violet sky, top left", temp6, temp6Size, { 5, 5 }, false },
        { "skyline: violet sky, right", temp6, temp6Size, { 330, 120 }, false },
        { "skyline: city at the bottom", temp6, temp6Size, { 175, 590 }, false },
        { "panel: scene left of the tube", temp18, temp18Size, { 60, 250 }, true },
        { "panel: scene right of the tube", temp18, temp18Size, { 260, 320 }, true },
        { "panel: top bar", temp18, temp18Size, { 40, 3 }, false },
        { "panel: main read-out window", temp18, temp18Size, { 100, 30 }, false },
        { "panel: warmth panel", temp18, temp18Size, { 20, 540 }, false },
        { "panel: output panel", temp18, temp18Size, { 330, 450 }, false },
    };
    for (const auto& rule : rules)
        for (const auto scale : scales)
        {
            SCOPED_TRACE (std::string (rule.what) + " at scale " + std::to_string (scale));
            const auto image = decodeAt (rule.data, rule.size, scale);
            // Every pixel of the window pixel.
            const auto range = alphaRange (image, { rule.point.x * scale, rule.point.y * scale, scale, scale });
            if (rule.transparent)
            {
                EXPECT_EQ (range.highest, 0);
            }
            else
            {
                EXPECT_EQ (range.lowest, 255);
            }
        }
}

// --- digits --------------------------------------------------------------------------------------

struct InkRule
{
    const char* what;
    const unsigned char* data;
    int size;
    // The number of frames in the whole strip, needed to find a cell's height, even if the rule
    // looks at only some of them.
    int cells;
    int firstCell;
    // Inclusive, so 0 to 9 are ten digits and 10 to 10 is the minus alone.
    int lastCell;
    // Both inclusive and counted from the top of the cell.
    struct Rows
    {
        int first;  // the ink of every cell in the range lies in these rows,
        int last;   // and some cell reaches both
    };
    Rows atScale1;
    Rows atScale2;  // twice the rows, but for edges that lie inside a window row
};

TEST (Digits, KeepTheirInkInTheirRows)
{
    using namespace VintrelPictures;
    // Window row n becomes rows 2n and 2n + 1, so 2 to 29 turns into 4 to 59 and 3 to 5 into 6 to
    // 11. The Vintrel minus departs from this: its edges fall at 25.2 and 34.8 on the finer grid,
    // so rows 24 and 35 hold no ink.
    const InkRule rules[] {
        { "Vintrel digits 0-9", temp21, temp21Size, 11, 0, 9, { 2, 29 }, { 4, 59 } },
        // The bar's edges lie at rows 12.6 and 17.4.
        { "Vintrel minus", temp21, temp21Size, 11, 10, 10, { 12, 17 }, { 25, 34 } },
        { "Halcory minus sign, bar on row 4", HalcoryPictures::temp11, HalcoryPictures::temp11Size, 1, 0, 0, { 3, 5 },
          { 6, 11 } },
    };
    for (const auto& rule : rules)
        for (const auto scale : scales)
        {
            SCOPED_TRACE (std::string (rule.what) + " at scale " + std::to_string (scale));
            const auto image = decodeAt (rule.data, rule.size, scale);
            ASSERT_TRUE (image.isValid());
            const auto expected = scale == 1 ? rule.atScale1 : rule.atScale2;
            // Start values beyond any row, so that the first cell replaces both.
            int top = 1000;
            int bottom = -1;
            for (int cell = rule.firstCell; cell <= rule.lastCell; ++cell)
            {
                const auto rows = inkRows (image, frameArea (image, rule.cells, cell));
                // Must stop the test, as front and back of an empty vector are undefined.
                ASSERT_FALSE (rows.empty()) << "cell " << cell << " has no ink";
                EXPECT_GE (rows.front(), expected.first) << "cell " << cell;
                EXPECT_LE (rows.back(), expected.last) << "cell " << cell;
                top = std::min (top, rows.front());
                bottom = std::max (bottom, rows.back());
            }
            // The checks per cell only keep the ink from spreading. These two also catch ink that
            // has shrunk or moved inward: some cell has to touch each limit, though not every
            // digit must.
            EXPECT_EQ (top, expected.first);
            EXPECT_EQ (bottom, expected.last);
        }
}

// Looks only at fully opaque pixels, since edges and glow blend into other shades. The colours the
// digits show are thus held to within 3 levels per channel.
TEST (Digits, HaveTheirDisplayColours)
{
    struct ColourRule
    {
        const char* what;
        const unsigned char* data;
        int size;
        juce::Colour colour;
    };
    const ColourRule rules[] {
        { "Vintrel digits", VintrelPictures::temp21, VintrelPictures::temp21Size, juce::Colour (0xffff9a2d) },
        { "Vintrel point", VintrelPictures::temp8, VintrelPictures::temp8Size, juce::Colour (0xffff9a2d) },
        { "Vintrel MON", VintrelPictures::temp20, VintrelPictures::temp20Size, juce::Colour (0xffff9a2d) },
        { "Halcory digits", HalcoryPictures::temp14, HalcoryPictures::temp14Size, juce::Colour (0xff92a199) },
    };
    for (const auto& rule : rules)
        for (const auto scale : scales)
        {
            SCOPED_TRACE (std::string (rule.what) + " at scale " + std::to_string (scale));
            const auto image = decodeAt (rule.data, rule.size, scale);
            int solid = 0;
            for (int y = 0; y < image.getHeight(); ++y)
                for (int x = 0; x < image.getWidth(); ++x)
                    if (const auto p = image.getPixelAt (x, y); p.getAlpha() == 255)
                    {
                        ++solid;
                        EXPECT_NEAR (p.getRed(), rule.colour.getRed(), 3) << "at " << x << ", " << y;
                        EXPECT_NEAR (p.getGreen(), rule.colour.getGreen(), 3) << "at " << x << ", " << y;
                        EXPECT_NEAR (p.getBlue(), rule.colour.getBlue(), 3) << "at " << x << ", " << y;
                    }
            // Without this, a picture that has no opaque pixel, or that failed to decode, would
            // pass with nothing compared.
            EXPECT_GT (solid, 0);
        }
}

TEST (Digits, DecimalPointSitsLevelWithTheDigitBottoms)
{
    for (const auto scale : scales)
    {
        SCOPED_TRACE ("at scale " + std::to_string (scale));
        const auto image = decodeAt (VintrelPictures::temp8, VintrelPictures::temp8Size, scale);
        int brightestRow = -1;  // in window rows
        float brightest = -1.0f;
        for (int y = 0; y < image.getHeight(); ++y)
        {
            // Folds the larger picture back to window rows: rows 54 and 55 both belong to window
            // row 27.
            const auto windowRow = y / scale;
            float rowLight = 0.0f;
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                // Outside window rows 25 to 30 not even a trace of glow is allowed.
                if (windowRow < 25 || windowRow > 30)
                {
                    EXPECT_EQ (p.getAlpha(), 0) << "row " << y;
                }
                // Weighted by alpha, because a bright but nearly transparent pixel gives little
                // light on the screen.
                rowLight += p.getBrightness() * p.getFloatAlpha();
            }
            // The small margin keeps the upper of two equally bright rows, whatever the rounding
            // in the sums.
            if (rowLight > brightest + 1.0e-3f)
            {
                brightest = rowLight;
                brightestRow = windowRow;
            }
        }
        // Either row is accepted.
        EXPECT_TRUE (brightestRow == 27 || brightestRow == 28) << brightestRow;
    }
}

// --- filmstrip knobs -------------------------------------------------------------------------------

// Pointer direction in degrees clockwise from 12 o'clock, from the centroid of the pixels that
// match; nullopt-like NaN when none do. The centre, and the radius handed to `matches`, are in
// window pixels, each `scale` pixels of the frame wide.
template <typename Match>
double directionOf (const juce::Image& image, juce::Rectangle<int> frame, int scale, juce::Point<float> centre,
                    Match matches)
{
    // Sums of offsets from the centre. Dividing them by the count would not change their
    // direction, so the count serves only to tell whether anything matched.
    double sumX = 0.0, sumY = 0.0;
    int count = 0;
    for (int y = 0; y < frame.getHeight(); ++y)
        for (int x = 0; x < frame.getWidth(); ++x)
        {
            const auto p = image.getPixelAt (frame.getX() + x, frame.getY() + y);
            // The half moves to the middle of the pixel and the division turns it into window
            // pixels: at twice the size, x = 57 gives 28.75. That way one centre and one radius
            // limit serve both scales.
            const auto dx = (static_cast<float> (x) + 0.5f) / static_cast<float> (scale) - centre.x;
            const auto dy = (static_cast<float> (y) + 0.5f) / static_cast<float> (scale) - centre.y;
            if (matches (p, std::hypot (dx, dy)))
            {
                sumX += dx;
                sumY += dy;
                ++count;
            }
        }
    // NaN fails every EXPECT_NEAR, so a frame without a pointer can't pass for one that points
    // straight up.
    if (count == 0)
        return std::nan ("");
    // Rows grow downwards, hence the minus: offsets (0, -1) give 0 degrees and (1, 0) give 90. The
    // result jumps from 180 to -180 straight down, which lies outside the knobs' travel.
    return std::atan2 (sumX, -sumY) * 180.0 / juce::MathConstants<double>::pi;
}

// The travel from 7:30 (-135) through 12:00 (0, at the frame shown at half travel) to 4:30 (+135).
double expectedDegrees (int stepsFromMinimum, int lastStep, int upright)
{
    // Two straight lines that meet at 0 degrees. With 49 as the last step and 24 upright, step 12
    // is at -67.5 and step 37 at 70.2; a frame turns 5.625 degrees before the top and 5.4 after
    // it. `upright` must lie strictly between 0 and `lastStep`, or a division by zero follows.
    if (stepsFromMinimum <= upright)
        return -135.0 + 135.0 * stepsFromMinimum / upright;
    return 135.0 * (stepsFromMinimum - upright) / (lastStep - upright);
}

TEST (FilmstripKnobs, PreAmpPointerTurnsClockwiseFrom730To430)
{
    // Strong red and green with little blue is yellow; the limit on blue rules out white and light
    // grey, the one on alpha soft edges. The radius is not needed here.
    const auto yellow = [] (juce::Colour p, float) {
        return p.getAlpha() > 200 && p.getRed() > 200 && p.getGreen() > 160 && p.getBlue() < 120;
    };
    for (const auto scale : scales)
    {
        SCOPED_TRACE ("at scale " + std::to_string (scale));
        const auto image = decodeAt (HalcoryPictures::temp9, HalcoryPictures::temp9Size, scale);
        for (int frame = 0; frame < 50; ++frame)
        {
            // The centre is the middle of a 58 x 59 frame. The tolerance of 4 degrees is less than
            // the turn from one frame to the next.
            const auto degrees = directionOf (image, frameArea (image, 50, frame), scale, { 29.0f, 29.5f }, yellow);
            // Frame 24 is what the look shows at half travel (0.5 x 49 truncated).
            EXPECT_NEAR (degrees, expectedDegrees (frame, 49, 24), 4.0) << "frame " << frame;
        }
    }
}

TEST (FilmstripKnobs, RatioArrowIsStoredMaximumFirst)
{
    // Only the arrow head reaches this far from the centre; the other arms are shorter.
    const auto arrowTip = [] (juce::Colour p, float radius) {
        // Dark, solid pixels beyond 11.6 window pixels from the centre.
        return p.getAlpha() > 200 && p.getBrightness() < 0.35f && radius > 11.6f;
    };
    for (const auto scale : scales)
    {
        SCOPED_TRACE ("at scale " + std::to_string (scale));
        const auto image = decodeAt (HalcoryPictures::temp16, HalcoryPictures::temp16Size, scale);
        for (int frame = 0; frame < 48; ++frame)
        {
            // 47 - frame turns the storage order into steps from the minimum: frame 0 is step 47
            // at +135 degrees, frame 24 is step 23 upright, and frame 47 is step 0 at -135. A
            // strip stored the other way round would miss by as much as 270 degrees at its ends.
            const auto degrees = directionOf (image, frameArea (image, 48, frame), scale, { 15.0f, 15.0f }, arrowTip);
            // The look shows frame 47 - trunc(position x 47): frame 24 at half travel.
            EXPECT_NEAR (degrees, expectedDegrees (47 - frame, 47, 23), 8.0) << "frame " << frame;
        }
    }
}
} // namespace
