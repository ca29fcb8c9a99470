#pragma once

#include "ComposedArea.h"
#include "MeterPicture.h"
#include "SceneLayers.h"
#include "ShootingStars.h"
#include "StillLayer.h"
#include "shared/gui/DigitReadout.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>
#include <vector>

namespace vintrel
{
// Draws the scene's layers (sceneLayers) in their order, at one or two pixels per unit. Where a
// layer moves, each tick composes every layer over it, bottom to top, into one image placed
// whole (ComposedArea); the still layers on the skyline and on the panel are kept as images of
// the window (StillLayer) and drawn afresh only when what they show changes. Work that no pixel would show is left out:
// beneath a fully opaque picture that covers the window only its see-through part is drawn.
class ScenePainter
{
public:
    ScenePainter (const kaver::DigitReadout& readout, const MeterPicture& meter, const ShootingStars& stars);

    // Where each layer can be seen in the window, worked out once from the pictures.
    void prepare (juce::Rectangle<int> window);

    // Where the moving layers can be seen: what a tick repaints while nothing else changes.
    const juce::RectangleList<int>& animatedArea() const noexcept { return animated; }

    // The scene as the window shows it, within the context's clip, and where it moves the parts
    // the controls draw over it (the state's overScene).
    void paint (juce::Graphics& g, const SceneState& state);

    // Every shown layer drawn by the renderer itself, one after the other, over the whole window:
    // the drawing that paint's kept and composed images stand for, without the controls' parts.
    void paintLayerByLayer (juce::Graphics& g, const SceneState& state) const;

private:
    // Consecutive layers that move (each a group of its own), or that stand still; a still group
    // that starts with a picture over the whole window is kept as an image.
    struct Group
    {
        size_t first, end;
        bool moving;
        juce::RectangleList<int> visible; // where any of its layers can be seen
        std::unique_ptr<StillLayer<SceneState::Still>> kept;
    };

    void drawLayer (juce::Graphics& g, const SceneLayer& layer, const SceneState& state) const;
    void blendLayer (ComposedArea& area, const SceneLayer& layer, const SceneState& state, int pixelsPerUnit) const;
    juce::Rectangle<int> boundsOf (const SceneLayer& layer) const;

    const kaver::DigitReadout& readout;
    const MeterPicture& meter;
    const ShootingStars& stars;
    juce::Rectangle<int> window;
    std::vector<juce::RectangleList<int>> visibleAreas; // where each layer can be seen
    std::vector<Group> groups;
    juce::RectangleList<int> animated;
    std::vector<ComposedArea> composedAreas; // one per rectangle of the animated area
};
} // namespace vintrel
