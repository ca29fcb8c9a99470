#include "PictureResampling.h"

#include <cmath>
#include <optional>

namespace kaver
{
namespace
{
// How far a matrix element may stray from -1, 0 or +1 and still count as exactly that: far above
// the float rounding of sine and cosine at a quarter turn (about 1e-7), far below what the
// smallest knob step turns (0.27 degrees, 5e-3). Across a 100 px picture it moves a pixel by 1/100.
constexpr float unitTolerance = 1.0e-4f;

std::optional<float> nearestUnit (float value)
{
    for (const auto unit : { -1.0f, 0.0f, 1.0f })
        if (std::abs (value - unit) <= unitTolerance)
            return unit;
    return std::nullopt;
}

// A turned offset carries float noise of about 1e-5 px: within this of a half, it counts as one,
// so a half pixel always rounds up.
constexpr float offsetTolerance = 1.0e-3f;

float roundHalfUp (float value)
{
    return std::floor (value + 0.5f + offsetTolerance);
}
} // namespace

PictureResampling resamplingFor (const juce::AffineTransform& pictureTransform, float screenPixelsPerUnit)
{
    const auto scale = screenPixelsPerUnit;
    const auto xx = nearestUnit (pictureTransform.mat00 * scale);
    const auto xy = nearestUnit (pictureTransform.mat01 * scale);
    const auto yx = nearestUnit (pictureTransform.mat10 * scale);
    const auto yy = nearestUnit (pictureTransform.mat11 * scale);

    // One to one: each picture axis lands on one screen axis, one pixel per pixel.
    const auto isOne = [] (float unit) { return std::abs (unit) == 1.0f; };
    const auto oneToOne = xx && xy && yx && yy
                       && ((isOne (*xx) && isOne (*yy) && *xy == 0.0f && *yx == 0.0f)
                           || (isOne (*xy) && isOne (*yx) && *xx == 0.0f && *yy == 0.0f));
    if (! oneToOne)
        return { pictureTransform, juce::Graphics::highResamplingQuality };

    const auto offsetX = roundHalfUp (pictureTransform.mat02 * scale);
    const auto offsetY = roundHalfUp (pictureTransform.mat12 * scale);
    const juce::AffineTransform wholePixels { *xx / scale, *xy / scale, offsetX / scale,
                                              *yx / scale, *yy / scale, offsetY / scale };
    const auto plainCopy = *xx == 1.0f && *yy == 1.0f;
    return { wholePixels, plainCopy ? juce::Graphics::lowResamplingQuality : juce::Graphics::highResamplingQuality };
}

void drawPictureTransformed (juce::Graphics& g, const juce::Image& picture, const juce::AffineTransform& transform)
{
    const auto resampling = resamplingFor (transform, g.getInternalContext().getPhysicalPixelScaleFactor());
    g.setImageResamplingQuality (resampling.quality);
    g.drawImageTransformed (picture, resampling.transform);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
}
} // namespace kaver
