#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace vintrel
{
// The small level picture under the tube: the current level as a glowing spindle, tallest in the
// middle, over faint blue bars of the last second's levels. Redrawn on every editor tick; the
// editor's paint only blits it. For a denser screen the same lines are drawn at twice the width
// and height, the first time a paint asks for them after a tick.
class MeterPicture
{
public:
    static constexpr int historyLength = 20;
    static constexpr int width = 96;
    static constexpr int height = 112;

    MeterPicture();

    // Stores the level (limited to full scale) as the newest of the history and redraws.
    void update (double meterLevel);

    const juce::Image& getImage() const noexcept { return meterImage; }

    // The picture at the context's density: the one above, or its twice as large twin.
    const juce::Image& imageFor (float screenPixelsPerUnit);
    const std::array<double, historyLength>& getHistory() const noexcept { return meterHistory; }

private:
    void redraw (juce::Image& image, float scale) const;

    std::array<double, historyLength> meterHistory;
    juce::Image meterImage, doubledImage;
    bool doubledIsCurrent = false;
};
} // namespace vintrel
