/*
 * Chooses between the standard and the doubled picture on every draw, from the context's physical
 * scale. Callers give positions and source parts in standard units throughout; the doubled picture
 * is shrunk to fit them. Where no doubled picture is used, most draws go straight to the plain
 * JUCE call, while the transformed draw still applies the resampling rule.
 */
#include "ScaledPicture.h"

#include "DecodedPictures.h"
#include "PictureResampling.h"

namespace kaver
{
namespace
{
// The doubled picture where the context has more than one pixel per unit and the picture has one;
// otherwise invalid, and the standard picture is drawn as JUCE draws it.
juce::Image doubledFor (juce::Graphics& g, const ScaledPicture& picture)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor() > 1.0f ? picture.getDoubled() : juce::Image();
}

void drawDoubledPart (juce::Graphics& g, const juce::Image& doubled, juce::Rectangle<int> target,
                      juce::Rectangle<int> source)
{
    // A source of 30 by 20 at (0, 40) becomes 60 by 40 at (0, 80). Clipping keeps it inside the
    // picture, and a part wholly outside draws nothing.
    const auto doubledSource = (source * 2).getIntersection (doubled.getBounds());
    if (doubledSource.isEmpty())
        return;
    // A target 30 units wide filled from 60 doubled pixels gives a scale of 0.5, which on a screen
    // of two pixels per unit is one to one again. The translation comes after the scaling, so the
    // target's position is not shrunk with the picture.
    const auto transform = juce::AffineTransform::scale (static_cast<float> (target.getWidth()) / static_cast<float> (doubledSource.getWidth()),
                                                          static_cast<float> (target.getHeight()) / static_cast<float> (doubledSource.getHeight()))
                               .translated (static_cast<float> (target.getX()), static_cast<float> (target.getY()));
    // The clipped image has its own origin at (0, 0), so the transform needs no offset for where
    // the part lay in the strip.
    drawPictureTransformed (g, doubled.getClippedImage (doubledSource), transform);
}

const auto halved = juce::AffineTransform::scale (0.5f);
} // namespace

juce::Image ScaledPicture::getDoubled() const
{
    // Embedded data takes precedence; without it this is the image given to the constructor, which
    // may be invalid.
    return doubledData != nullptr ? decodedPicture (doubledData, doubledSize) : doubled;
}

juce::Image pictureFor (const ScaledPicture& picture, float screenPixelsPerUnit)
{
    if (screenPixelsPerUnit > 1.0f)
        if (auto doubled = picture.getDoubled(); doubled.isValid())
            return doubled;
    return picture.getStandard();
}

void drawPictureAt (juce::Graphics& g, const ScaledPicture& picture, int x, int y)
{
    const auto doubled = doubledFor (g, picture);
    if (! doubled.isValid())
        g.drawImageAt (picture.getStandard(), x, y);
    else
        drawDoubledPart (g, doubled, { x, y, picture.getWidth(), picture.getHeight() }, picture.getBounds());
}

void drawPicturePart (juce::Graphics& g, const ScaledPicture& picture, juce::Rectangle<int> target,
                      juce::Rectangle<int> source)
{
    const auto doubled = doubledFor (g, picture);
    if (! doubled.isValid())
        g.drawImage (picture.getStandard(), target.getX(), target.getY(), target.getWidth(), target.getHeight(),
                     source.getX(), source.getY(), source.getWidth(), source.getHeight());
    else
        drawDoubledPart (g, doubled, target, source);
}

void drawPictureTransformed (juce::Graphics& g, const ScaledPicture& picture, const juce::AffineTransform& transform)
{
    const auto doubled = doubledFor (g, picture);
    // Halving comes first so that the caller's transform, pivot included, still works in standard
    // picture units.
    if (! doubled.isValid())
        drawPictureTransformed (g, picture.getStandard(), transform);
    else
        drawPictureTransformed (g, doubled, halved.followedBy (transform));
}

void fillWithTiledPicture (juce::Graphics& g, const ScaledPicture& picture, int anchorX, int anchorY)
{
    const auto doubled = doubledFor (g, picture);
    if (! doubled.isValid())
        g.setTiledImageFill (picture.getStandard(), anchorX, anchorY, 1.0f);
    else
        g.setFillType (juce::FillType (doubled, halved.translated (static_cast<float> (anchorX), static_cast<float> (anchorY))));
    // Fills the clip with the tile fill just set, which stays the context's current fill
    // afterwards.
    g.fillAll();
}
} // namespace kaver
