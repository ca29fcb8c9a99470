#include "ScaledPicture.h"

#include "PictureResampling.h"

namespace kaver
{
namespace
{
    float densityOf (juce::Graphics& g)
    {
        return g.getInternalContext().getPhysicalPixelScaleFactor();
    }
} // namespace

const juce::Image& pictureFor (const ScaledPicture& picture, float screenPixelsPerUnit) noexcept
{
    return screenPixelsPerUnit > 1.0f && picture.doubled.isValid() ? picture.doubled : picture.standard;
}

void drawPictureAt (juce::Graphics& g, const ScaledPicture& picture, int x, int y)
{
    const auto& chosen = pictureFor (picture, densityOf (g));
    if (&chosen == &picture.standard)
    {
        g.drawImageAt (picture.standard, x, y);
        return;
    }
    drawPicturePart (g, picture, {x, y, picture.getWidth(), picture.getHeight()}, picture.standard.getBounds());
}

void drawPicturePart (juce::Graphics& g, const ScaledPicture& picture, juce::Rectangle<int> target,
                      juce::Rectangle<int> source)
{
    const auto& chosen = pictureFor (picture, densityOf (g));
    if (&chosen == &picture.standard)
    {
        g.drawImage (picture.standard, target.getX(), target.getY(), target.getWidth(), target.getHeight(),
                     source.getX(), source.getY(), source.getWidth(), source.getHeight());
        return;
    }

    const auto doubledSource = (source * 2).getIntersection (picture.doubled.getBounds());
    if (doubledSource.isEmpty())
        return;
    const auto part = picture.doubled.getClippedImage (doubledSource);
    const auto transform = juce::AffineTransform::scale (
                               static_cast<float> (target.getWidth()) / static_cast<float> (doubledSource.getWidth()),
                               static_cast<float> (target.getHeight()) / static_cast<float> (doubledSource.getHeight()))
                               .translated (static_cast<float> (target.getX()), static_cast<float> (target.getY()));
    drawPictureTransformed (g, part, transform);
}
} // namespace kaver
