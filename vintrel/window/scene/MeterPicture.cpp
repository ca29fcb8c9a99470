/*
 * Keeps the last 20 levels and draws the older ones as bars under a spindle for the newest. An
 * update only shifts the history and marks both images stale; the image for the requested density
 * is redrawn on the next request and then returned as it is until another update. Both images come
 * from the same drawing code, which works in units of 96 by 112 under a scale of 1 or 2.
 */
#include "MeterPicture.h"

#include <algorithm>

namespace vintrel
{
namespace
{
const juce::Colour historyColour { 0x00, 0x48, 0xFF };
const juce::Colour levelColour { 0xFF, 0x88, 0xAA };
constexpr float faintOpacity = 0.4f;
constexpr float glowThickness = 3.0f;
constexpr int spindleColumns = 18; // columns 1 ... 18; column 0 and the newest level's column stay bare
constexpr int widestDivisor = 9;
constexpr int middleColumn = 9;
} // namespace

MeterPicture::MeterPicture()
    : meterImage (juce::Image::ARGB, width, height, true), doubledImage (juce::Image::ARGB, 2 * width, 2 * height, true)
{
    // Until levels arrive, each bar reaches 28 units (0.5 * 112 * 0.5) to either side of the
    // middle.
    meterHistory.fill (0.5);
}

void MeterPicture::update (double meterLevel)
{
    const auto level = std::min (meterLevel, 1.0);
    std::rotate (meterHistory.begin(), meterHistory.begin() + 1, meterHistory.end());
    meterHistory.back() = level;
    standardIsCurrent = doubledIsCurrent = false;
}

const juce::Image& MeterPicture::imageFor (float screenPixelsPerUnit) const
{
    if (screenPixelsPerUnit <= 1.0f)
    {
        if (! standardIsCurrent)
            redraw (meterImage, 1.0f);
        standardIsCurrent = true;
        return meterImage;
    }
    if (! doubledIsCurrent)
        redraw (doubledImage, 2.0f);
    doubledIsCurrent = true;
    return doubledImage;
}

void MeterPicture::redraw (juce::Image& image, float scale) const
{
    // The faint lines are translucent and would pile up on the previous drawing without this.
    image.clear (image.getBounds());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    const auto level = meterHistory.back();

    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    // Twenty levels span 19 steps of about 5.05 units; the newest would fall on the right edge,
    // where no bar is drawn.
    const auto columnStep = w / static_cast<float> (historyLength - 1);
    const auto middle = h / 2.0f;

    g.setColour (historyColour.withAlpha (faintOpacity));
    for (int i = 0; i < historyLength - 1; ++i)
    {
        const auto halfLength = static_cast<float> (meterHistory[static_cast<size_t> (i)] * height * 0.5);
        const auto x = static_cast<float> (i) * columnStep;
        g.drawLine (x, middle - halfLength, x, middle + halfLength, 1.0f);
    }

    // The spindle: half-length A in the two middle columns, A / 9 at both ends; once as a soft glow,
    // then as a sharp line on top.
    const auto spindleHalfLength = static_cast<float> (level * height * 0.5);
    for (const auto& [opacity, thickness] : { std::pair { faintOpacity, glowThickness }, std::pair { 1.0f, 1.0f } })
    {
        g.setColour (levelColour.withAlpha (opacity));
        int divisor = widestDivisor;
        for (int i = 1; i <= spindleColumns; ++i)
        {
            const auto x = static_cast<float> (i) * columnStep;
            const auto halfLength = spindleHalfLength / static_cast<float> (divisor);
            g.drawLine (x, middle - halfLength, x, middle + halfLength, thickness);
            // Runs from 9 down to 1 over columns 1 to 9 and from 1 up to 9 over columns 10 to 18;
            // the max keeps column 10 from dividing by 0. At full level columns 9 and 10 reach 56
            // units, column 1 about 6.2.
            divisor = i <= middleColumn ? std::max (1, divisor - 1) : divisor + 1;
        }
    }
}
} // namespace vintrel
