// The dense screen's composed areas against the renderer itself: every pixel the composition
// makes must be the one JUCE would have drawn, layer by layer, into the same pixels.
#include "support/RecordingGraphics.h"

#include "vintrel/window/scene/ComposedArea.h"
#include "vintrel/window/scene/PixelBlending.h"

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

using kaver::testing::samePixels;

namespace vintrel
{
// The path by its name in test output and case names.
void PrintTo (BlendingPath path, std::ostream* out)
{
    *out << nameOf (path);
}
} // namespace vintrel

namespace
{
// A premultiplied pixel: runs of empty and of opaque pixels (which the blending takes apart) among
// translucent ones.
juce::PixelARGB somePixel (juce::Random& random)
{
    // Four kinds, equally likely: 0 is empty, 1 is opaque, and 2 and 3 draw any alpha, so about
    // half the pixels are translucent.
    const auto kind = random.nextInt (4);
    if (kind == 0)
        return juce::PixelARGB (0, 0, 0, 0);
    const auto alpha = static_cast<juce::uint8> (kind == 1 ? 255 : random.nextInt (256));
    // A premultiplied channel never exceeds its alpha: at alpha 100 the draw is from 0 to 100.
    const auto channel = [&] { return static_cast<juce::uint8> (alpha == 0 ? 0 : random.nextInt (alpha + 1)); };
    return juce::PixelARGB (alpha, channel(), channel(), channel());
}

// With runs, a pixel repeats along its row until a one in six chance draws another; without them
// every pixel is drawn on its own. Each row starts afresh.
juce::Image randomPicture (juce::Random& random, int width, int height, bool runs = true)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        auto pixel = somePixel (random);
        for (int x = 0; x < width; ++x)
        {
            if (! runs || random.nextInt (6) == 0)
                pixel = somePixel (random);
            *reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y)) = pixel;
        }
    }
    return image;
}

// The pointer is used after its BitmapData has gone, so it relies on the image's pixels staying in
// place. Callers keep the image in a local for the whole blend.
std::uint32_t* rowOf (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    return reinterpret_cast<std::uint32_t*> (pixels.getLinePointer (0));
}

// Each path forced in turn, as a processor with it runs it, against JUCE's renderer; a path this
// build or processor cannot run is skipped, saying why.
class PixelBlendingAlong : public ::testing::TestWithParam<vintrel::BlendingPath>
{
};

TEST_P (PixelBlendingAlong, ARowComesOutAsTheRendererBlendsIt)
{
    const auto path = GetParam();
    if (! vintrel::runsOn (path, vintrel::thisProcessor()))
        GTEST_SKIP() << vintrel::nameOf (path) << " cannot run here: "
                     << (vintrel::isBuilt (path) ? "this processor lacks its instructions" : "this build leaves it out");
    std::cout << "[ PATH     ] " << vintrel::nameOf (path) << std::endl;
    RecordProperty ("path", vintrel::nameOf (path));

    juce::Random random (20261215);
    for (const auto count : { 1, 3, 4, 5, 8, 9, 17, 31, 67 })
        for (const int opacity : { 255, 254, 253, 252, 200, 128, 1, 0 })
        {
            const auto beneath = randomPicture (random, count, 1);
            const auto layer = randomPicture (random, count, 1);

            const auto expected = beneath.createCopy();
            {
                juce::Graphics g (expected);
                g.setOpacity (static_cast<float> (opacity) / 255.0f);
                g.drawImageAt (layer, 0, 0);
            }
            const auto blended = beneath.createCopy();
            const auto ran = vintrel::blendRowOn (path, rowOf (blended), rowOf (layer), count, static_cast<std::uint8_t> (opacity));

            ASSERT_EQ (ran, path) << "another path ran";
            EXPECT_TRUE (samePixels (blended, expected)) << vintrel::nameOf (path) << ", " << count << " pixels at opacity " << opacity;
        }
}

std::string nameOfPath (const ::testing::TestParamInfo<vintrel::BlendingPath>& path)
{
    return vintrel::nameOf (path.param);
}

INSTANTIATE_TEST_SUITE_P (EveryPath, PixelBlendingAlong,
                          ::testing::Values (vintrel::BlendingPath::scalar, vintrel::BlendingPath::sse2, vintrel::BlendingPath::avx2),
                          nameOfPath);

// The wider paths are taken only where the processor says it has them, whatever this one has.
TEST (PixelBlending, TheWidestPathTakenIsOneTheProcessorRuns)
{
    using vintrel::BlendingPath;
    const auto builtOr = [] (BlendingPath path, BlendingPath otherwise) { return vintrel::isBuilt (path) ? path : otherwise; };
    const struct
    {
        const char* processor;
        vintrel::ProcessorFeatures features;
        BlendingPath widest;
    } cases[] = {
        { "with AVX2", { true, true }, builtOr (BlendingPath::avx2, builtOr (BlendingPath::sse2, BlendingPath::scalar)) },
        { "with SSE2 only", { true, false }, builtOr (BlendingPath::sse2, BlendingPath::scalar) },
        { "with neither", { false, false }, BlendingPath::scalar },
    };
    for (const auto& c : cases)
        EXPECT_EQ (vintrel::nameOf (vintrel::widestPathFor (c.features)), std::string (vintrel::nameOf (c.widest))) << c.processor;
}

// What the processor offers, as the kernel read it.
TEST (PixelBlending, ThisProcessorsFeaturesAreTheKernels)
{
    const auto flags = juce::File ("/proc/cpuinfo").loadFileAsString().fromFirstOccurrenceOf ("flags", false, false).upToFirstOccurrenceOf ("\n", false, false);
    if (flags.isEmpty())
        GTEST_SKIP() << "no processor flags to compare with";
    const auto has = [&] (const char* flag) { return juce::StringArray::fromTokens (flags, " :\t", "").contains (flag); };
    EXPECT_EQ (vintrel::thisProcessor().sse2, has ("sse2"));
    EXPECT_EQ (vintrel::thisProcessor().avx2, has ("avx2"));
}

// An area of 20 x 16 units at (3, 5), made of: an opaque background, a tile repeating from a
// corner left of and below the area's, a picture reaching out of the area, a picture at partial
// opacity, something the renderer draws, and a picture over that.
struct Layers
{
    // Places are in units, picture sizes in pixels, two to the unit. The area is thus 40 x 32
    // pixels from (6, 10), and the overhanging picture, 30 x 24 pixels from (28, 30), has only 18
    // x 12 of them inside.
    juce::Rectangle<int> area { 3, 5, 20, 16 };
    juce::Image background, tile, overhanging, faint, top;
    // The tile's anchor is pixel (-8, 16), so the tiling must also run upwards: the area's top
    // row, 10, shows row 4 of the tile that starts at 6.
    juce::Point<int> tileAnchor { -4, 8 }, overhangingAt { 14, 15 }, faintAt { 5, 6 }, topAt { 3, 5 };
    std::uint8_t faintOpacity = 128;

    explicit Layers (bool opaque)
    {
        juce::Random random (7);
        if (opaque)
            background = randomPicture (random, 60, 60).convertedToFormat (juce::Image::RGB);
        // No runs here: neighbouring pixels are drawn separately, so a tile shifted by one pixel
        // shows up.
        tile = randomPicture (random, 14, 10, false);
        overhanging = randomPicture (random, 30, 24);
        faint = randomPicture (random, 18, 12);
        top = randomPicture (random, 8, 40);
    }

    static void drawnByTheRenderer (juce::Graphics& g)
    {
        g.setColour (juce::Colours::orange.withAlpha (0.6f));
        g.fillEllipse (6.5f, 7.0f, 9.0f, 5.5f);
    }
};

// The layers drawn by JUCE, one after the other, into a screen of one or two pixels per unit.
juce::Image drawnByJuce (const Layers& layers, int pixelsPerUnit)
{
    juce::Image screen (juce::Image::ARGB, 60, 60, true);
    juce::Graphics g (screen);
    g.reduceClipRegion (layers.area * pixelsPerUnit);
    const auto at = [pixelsPerUnit] (juce::Point<int> p) { return p * pixelsPerUnit; };
    if (layers.background.isValid())
        g.drawImageAt (layers.background, 0, 0);
    g.setTiledImageFill (layers.tile, at (layers.tileAnchor).x, at (layers.tileAnchor).y, 1.0f);
    g.fillAll();
    g.drawImageAt (layers.overhanging, at (layers.overhangingAt).x, at (layers.overhangingAt).y);
    g.setOpacity (static_cast<float> (layers.faintOpacity) / 255.0f);
    g.drawImageAt (layers.faint, at (layers.faintAt).x, at (layers.faintAt).y);
    g.setOpacity (1.0f);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::scale (static_cast<float> (pixelsPerUnit)));
        Layers::drawnByTheRenderer (g);
    }
    g.drawImageAt (layers.top, at (layers.topAt).x, at (layers.topAt).y);
    return screen;
}

juce::Image composed (const Layers& layers, int pixelsPerUnit)
{
    vintrel::ComposedArea area;
    area.begin (layers.area, pixelsPerUnit);
    if (layers.background.isValid())
        area.blend (layers.background, {});
    area.blendTiled (layers.tile, layers.tileAnchor);
    area.blend (layers.overhanging, layers.overhangingAt);
    area.blend (layers.faint, layers.faintAt, layers.faintOpacity);
    area.draw (Layers::drawnByTheRenderer);
    area.blend (layers.top, layers.topAt);

    juce::Image screen (juce::Image::ARGB, 60, 60, true);
    juce::Graphics g (screen);
    g.addTransform (juce::AffineTransform::scale (static_cast<float> (pixelsPerUnit)));
    area.placeInto (g);
    return screen;
}

TEST (ComposedArea, HoldsExactlyWhatTheRendererDrawsLayerByLayer)
{
    for (const auto pixelsPerUnit : { 1, 2 })
        for (const auto opaque : { true, false })
        {
            const Layers layers (opaque);
            EXPECT_TRUE (samePixels (composed (layers, pixelsPerUnit), drawnByJuce (layers, pixelsPerUnit)))
                << (opaque ? "opaque" : "translucent") << " at " << pixelsPerUnit << " pixels per unit";
        }
}

TEST (ComposedArea, APictureThatDidNotDecodeDrawsNothing)
{
    vintrel::ComposedArea area;
    area.begin ({ 0, 0, 4, 4 }, 2);
    area.blend ({}, {});
    area.blendTiled ({}, {});

    juce::Image screen (juce::Image::ARGB, 8, 8, true);
    juce::Graphics g (screen);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    area.placeInto (g);
    EXPECT_TRUE (samePixels (screen, juce::Image (juce::Image::ARGB, 8, 8, true)));
}
} // namespace
