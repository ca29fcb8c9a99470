#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace vintrel
{
// The small level picture under the tube: the current level as a glowing spindle, tallest in the
// middle, over faint blue bars of the last second's levels. Each tick brings a new level; the
// lines are drawn the first time a paint asks for the picture after it, at the screen's density
// (for a denser screen at twice the width and height), and the editor's paint only blits them.
class MeterPicture
{
public:
    static constexpr int historyLength = 20;
    static constexpr int width = 96;
    static constexpr int height = 112;

    MeterPicture();

    // Stores the level (limited to full scale) as the newest of the history.
    void update (double meterLevel);

    const juce::Image& getImage() const { return imageFor (1.0f); }

    // The picture at the context's density: the one above, or its twice as large twin.
    const juce::Image& imageFor (float screenPixelsPerUnit) const;
    const std::array<double, historyLength>& getHistory() const noexcept { return meterHistory; }

private:
    void redraw (juce::Image& image, float scale) const;

    std::array<double, historyLength> meterHistory;
    // Drawn when first asked for after an update.
    mutable juce::Image meterImage, doubledImage;
    mutable bool standardIsCurrent = false, doubledIsCurrent = false;
};
} // namespace vintrel
