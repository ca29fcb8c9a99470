/*
 * Builds one rectangle of the window in an off-screen image and hands it to a graphics context in
 * a single draw. The blend calls do no pixel work: they queue a picture with its place in image
 * pixels, and composePendingLayers later walks the rows, laying the queued pictures over each in
 * call order. begin has to come first, since positions are worked out from the area and density it
 * sets.
 */
#include "ComposedArea.h"

#include "PixelBlending.h"
#include "shared/gui/PictureResampling.h"

#include <cstring>
#include <memory>
#include <optional>

namespace vintrel
{
namespace
{
static_assert (sizeof (juce::PixelARGB) == sizeof (std::uint32_t));

std::uint32_t* rowOf (const juce::Image::BitmapData& pixels, int y)
{
    return reinterpret_cast<std::uint32_t*> (pixels.getLinePointer (y));
}

const std::uint32_t* pixelsAt (const juce::Image::BitmapData& pixels, int x, int y)
{
    return reinterpret_cast<const std::uint32_t*> (pixels.getPixelPointer (x, y));
}

// C++'s remainder takes the sign of the dividend: -3 % 8 is -3, which would point before the tile,
// while this gives 5. The modulus has to be positive.
int floorModulo (int value, int modulus)
{
    const auto remainder = value % modulus;
    return remainder < 0 ? remainder + modulus : remainder;
}
} // namespace

void ComposedArea::begin (juce::Rectangle<int> newArea, int newPixelsPerUnit)
{
    area = newArea;
    pixelsPerUnit = newPixelsPerUnit;
    const auto width = juce::jmax (1, area.getWidth() * pixelsPerUnit);
    const auto height = juce::jmax (1, area.getHeight() * pixelsPerUnit);
    // An image of the right size is kept with its old pixels; clearFirst has them zeroed row by
    // row during composing.
    if (image.getWidth() != width || image.getHeight() != height)
        image = juce::Image (juce::Image::ARGB, width, height, false);
    pending.clear();
    clearFirst = true;
}

// JUCE's opaque pictures (RGB) replace what lies beneath at full opacity: they are blended as the
// same picture in ARGB, converted once by the renderer and kept while the picture stays.
const juce::Image& ComposedArea::asArgb (const juce::Image& picture)
{
    if (picture.getFormat() == juce::Image::ARGB)
        return picture;
    // Holds one conversion, so two opaque pictures used by turns are converted each time. Queued
    // layers keep their own reference to an earlier conversion, so replacing it here does not
    // disturb them.
    if (convertedFrom != picture)
    {
        convertedLayer = picture.convertedToFormat (juce::Image::ARGB);
        convertedFrom = picture;
    }
    return convertedLayer;
}

// With the area at (100, 50) and two pixels per unit, a picture at (90, 60) is queued at (-20,
// 20); composing cuts off what lies outside the image.
void ComposedArea::blend (const juce::Image& layer, juce::Point<int> position, std::uint8_t opacity)
{
    if (layer.isValid()) // a picture that did not decode draws nothing, as in the renderer
        pending.push_back ({ asArgb (layer), (position - area.getPosition()) * pixelsPerUnit, false, opacity });
}

void ComposedArea::blendTiled (const juce::Image& tile, juce::Point<int> anchor)
{
    if (tile.isValid())
        pending.push_back ({ asArgb (tile), (anchor - area.getPosition()) * pixelsPerUnit, true, 255 });
}

// With nothing queued the rows are still walked, so the opaque copy also takes in what draw has
// painted. The result has a meaning only with keepOpaqueCopy, as alphas are gathered just there.
bool ComposedArea::composePendingLayers (bool keepOpaqueCopy)
{
    const juce::Image::BitmapData target (image, juce::Image::BitmapData::readWrite);
    std::vector<std::unique_ptr<juce::Image::BitmapData>> sources;
    for (const auto& layer : pending)
        sources.push_back (std::make_unique<juce::Image::BitmapData> (layer.picture, juce::Image::BitmapData::readOnly));

    std::optional<juce::Image::BitmapData> copy;
    if (keepOpaqueCopy)
    {
        if (! opaque.isValid() || opaque.getBounds() != image.getBounds())
            opaque = juce::Image (juce::Image::RGB, image.getWidth(), image.getHeight(), false);
        copy.emplace (opaque, juce::Image::BitmapData::writeOnly);
    }

    std::uint32_t allAlphas = 0xff000000u;
    for (int y = 0; y < target.height; ++y)
    {
        auto* row = rowOf (target, y);
        if (clearFirst)
            std::memset (row, 0, static_cast<size_t> (target.width) * sizeof (std::uint32_t));

        for (size_t i = 0; i < pending.size(); ++i)
        {
            const auto& layer = pending[i];
            const auto& source = *sources[i];
            if (layer.tiled)
            {
                const auto tileY = floorModulo (y - layer.at.y, source.height);
                for (int x = 0; x < target.width;)
                {
                    // A 100-pixel tile at x = -30 fills a 250-pixel row in runs of 70, 100 and 80.
                    // The splits leave no seam, since at opacity 255 a run's first pixel has the
                    // same full strength as the others.
                    const auto tileX = floorModulo (x - layer.at.x, source.width);
                    const auto run = juce::jmin (source.width - tileX, target.width - x);
                    blendRow (row + x, pixelsAt (source, tileX, tileY), run, layer.opacity);
                    x += run;
                }
            }
            else if (y >= layer.at.y && y < layer.at.y + source.height)
            {
                const auto left = juce::jmax (0, layer.at.x);
                const auto right = juce::jmin (target.width, layer.at.x + source.width);
                if (left < right)
                    blendRow (row + left, pixelsAt (source, left - layer.at.x, y - layer.at.y), right - left, layer.opacity);
            }
        }

        if (copy.has_value())
        {
            auto* pixel = copy->getLinePointer (y);
            for (int x = 0; x < target.width; ++x, pixel += copy->pixelStride)
            {
                // One alpha below 255 clears a bit of the top byte for good. The RGB copy drops
                // alpha, so it stands for the image only when no pixel did that.
                allAlphas &= row[x];
                reinterpret_cast<juce::PixelRGB*> (pixel)->set (*reinterpret_cast<const juce::PixelARGB*> (row + x));
            }
        }
    }
    pending.clear();
    clearFirst = false;
    return (allAlphas & 0xff000000u) == 0xff000000u;
}

void ComposedArea::placeInto (juce::Graphics& g)
{
    // An opaque area goes as an opaque picture, which the renderer copies instead of blending.
    const auto isOpaque = composePendingLayers (true);
    kaver::drawPictureTransformed (g, isOpaque ? opaque : image,
                                   juce::AffineTransform::scale (1.0f / static_cast<float> (pixelsPerUnit))
                                       .translated (area.getPosition().toFloat()));
}
} // namespace vintrel
