/*
 * Paints a stack of layers in two stages: prepare works out once where each layer can be seen and
 * splits the stack into groups, and paint follows that plan each time. Paint first refreshes the
 * images kept for still groups, then composes each rectangle in which something moves, and last
 * draws the still groups around those rectangles. A layer is drawn in one of two ways, by
 * drawLayer through a graphics context or by blendLayer into a composed area, so a new kind of
 * layer needs a case in both and in boundsOf. Prepare has to run before paint, which draws nothing
 * without groups.
 */
#include "ScenePainter.h"

#include "SeeThroughArea.h"
#include "shared/gui/PictureResampling.h"

namespace vintrel
{
namespace
{
using Kind = SceneLayer::Kind;

// An opacity as the renderer takes it, in 256 steps.
std::uint8_t opacityLevel (float opacity)
{
    return juce::Colours::black.withAlpha (opacity).getAlpha();
}

juce::Image pictureAt (const kaver::ScaledPicture& picture, int pixelsPerUnit)
{
    return pixelsPerUnit > 1 ? picture.getDoubled() : picture.getStandard();
}

// Hides everything beneath it outside its see-through part, whatever the scene shows.
bool coversWhereOpaque (const SceneLayer& layer)
{
    // All three conditions matter because visibility is worked out once: were a layer counted that
    // is sometimes hidden or translucent, the layers beneath would stay unpainted where it lets
    // them show.
    return layer.kind == Kind::wholePicture && layer.shown == SceneLayer::Shown::always
        && layer.opacity == SceneLayer::Opacity::full;
}

juce::Rectangle<int> frameSource (const kaver::ScaledPicture& strip, int frameCount, int frame)
{
    // Frames lie one below the other at equal height: a strip 200 high with 5 frames gives 40
    // each, and frame 3 starts at row 120. The count must not be zero.
    const auto height = strip.getHeight() / frameCount;
    return { 0, frame * height, strip.getWidth(), height };
}
} // namespace

ScenePainter::ScenePainter (const kaver::DigitReadout& digits, const MeterPicture& meterPicture,
                            const ShootingStars& shootingStars)
    : readout (digits), meter (meterPicture), stars (shootingStars)
{
}

// Kinds without a rectangle of their own count as filling the window, so the window must be set
// before this is called.
juce::Rectangle<int> ScenePainter::boundsOf (const SceneLayer& layer) const
{
    switch (layer.kind)
    {
    case Kind::wholePicture:
        return picture (*layer.picture).getBounds() + layer.position;
    case Kind::frameOfStrip:
    {
        const auto source = frameSource (picture (*layer.picture), layer.frameCount, 0);
        return source.withPosition (layer.position);
    }
    case Kind::meterPicture:
        return { layer.position.x, layer.position.y, MeterPicture::width, MeterPicture::height };
    case Kind::tiledPicture:
    case Kind::shootingStars:
    case Kind::readout:
        break;
    }
    return window;
}

void ScenePainter::prepare (juce::Rectangle<int> windowBounds)
{
    window = windowBounds;
    const auto& layers = sceneLayers();

    // Bands of rows, so that a round see-through window is not drawn as its whole square, nor the
    // pulsing lights under the knob panels; taller bands mean fewer areas for the screen to take.
    constexpr int bandHeight = 60;
    // Each entry starts as the whole window, which means the layer hides nothing; only covering
    // pictures narrow it. The standard picture is measured because these areas are in window
    // units.
    std::vector<juce::RectangleList<int>> seeThrough (layers.size(), juce::RectangleList<int> (window));
    for (size_t i = 0; i < layers.size(); ++i)
        if (coversWhereOpaque (layers[i]))
            seeThrough[i] = seeThroughBands (picture (*layers[i].picture).getStandard(), layers[i].position, window, bandHeight);

    visibleAreas.assign (layers.size(), {});
    for (size_t i = 0; i < layers.size(); ++i)
    {
        // What remains of a layer is its own rectangle cut down by the see-through part of each
        // layer above it; layers below have no say.
        juce::RectangleList<int> visible (boundsOf (layers[i]).getIntersection (window));
        for (auto above = i + 1; above < layers.size(); ++above)
            visible.clipTo (seeThrough[above]);
        visible.consolidate();
        visibleAreas[i] = visible;
    }

    groups.clear();
    animated.clear();
    for (size_t first = 0; first < layers.size();)
    {
        const auto moving = layers[first].moves();
        auto end = first;
        juce::RectangleList<int> visible;
        // A still run goes on until a moving layer, while a moving layer ends its group at once.
        // Still, still, moving, moving, still becomes the groups 0-2, 2-3, 3-4 and 4-5, each end
        // exclusive.
        while (end < layers.size() && layers[end].moves() == moving && (end == first || ! moving))
            visible.add (visibleAreas[end++]);
        visible.consolidate();
        if (moving)
            animated.add (visible);
        // A full-window picture and what lies on it cost one layer's blend at a tick once kept;
        // smaller runs cost less blended layer by layer, and come out exactly as drawn.
        const auto kept = ! moving && end - first > 1 && boundsOf (layers[first]).contains (window);
        // A new StillLayer has no key yet, so the first paint after prepare fills its image.
        groups.push_back (
            { first, end, moving, visible, kept ? std::make_unique<StillLayer<SceneState::Still>>() : nullptr });
        first = end;
    }
    animated.consolidate();
    // Sized after consolidating, which can change the number of rectangles: paint pairs each
    // rectangle with the composed area of the same index.
    composedAreas.resize (static_cast<size_t> (animated.getNumRectangles()));
}

void ScenePainter::paint (juce::Graphics& g, const SceneState& state)
{
    const auto pixelsPerUnit = g.getInternalContext().getPhysicalPixelScaleFactor() > 1.0f ? 2 : 1;
    const auto& layers = sceneLayers();
    // Kept images are refreshed before the composing below reads them. Only a change of
    // state.still or of the density redraws them, so a layer in such a group must not depend on
    // the clock or elapsed time.
    for (auto& group : groups)
        if (group.kept != nullptr)
            group.kept->update (state.still, window, pixelsPerUnit,
                                [&] (juce::Graphics& image)
                                {
                                    for (auto i = group.first; i < group.end; ++i)
                                        drawLayer (image, layers[i], state);
                                });

    for (int index = 0; index < animated.getNumRectangles(); ++index)
    {
        const auto bounds = animated.getRectangle (index);
        if (! g.clipRegionIntersects (bounds))
            continue;
        auto& area = composedAreas[static_cast<size_t> (index)];
        area.begin (bounds, pixelsPerUnit);
        for (const auto& group : groups)
        {
            if (! group.visible.intersectsRectangle (bounds))
                continue;
            if (group.kept != nullptr)
            {
                // The source rectangle is in image pixels and the target in window units: a part
                // at 10, 20 is cut from 20, 40 at two pixels per unit, yet still placed at 10, 20.
                const auto seen = group.visible.getBounds().getIntersection (bounds);
                area.blend (group.kept->getImage().getClippedImage (seen * pixelsPerUnit), seen.getPosition());
                continue;
            }
            // Whether the layer is shown is checked here because blendLayer, unlike drawLayer,
            // does not check it.
            for (auto i = group.first; i < group.end; ++i)
                if (visibleAreas[i].intersectsRectangle (bounds) && layers[i].isShownIn (state))
                    blendLayer (area, layers[i], state, pixelsPerUnit);
        }
        for (const auto& part : state.overScene)
            if (bounds.intersects (part.source.withPosition (part.at)))
                area.blend (pictureAt (picture (*part.picture), pixelsPerUnit).getClippedImage (part.source * pixelsPerUnit),
                            part.at);
        area.placeInto (g);
    }

    // The rest of the window holds only still layers.
    juce::Graphics::ScopedSaveState outsideAnimation (g);
    // Without this exclusion the still layers would be drawn again over the composed areas,
    // covering what moves there.
    for (const auto& bounds : animated)
        g.excludeClipRegion (bounds);
    for (const auto& group : groups)
    {
        if (group.moving || ! g.clipRegionIntersects (group.visible.getBounds()))
            continue;
        // Restores the clip after each group; otherwise the next one would be confined to this
        // group's area as well.
        juce::Graphics::ScopedSaveState whereSeen (g);
        g.reduceClipRegion (group.visible);
        if (group.kept != nullptr)
            group.kept->placeInto (g);
        else
            for (auto i = group.first; i < group.end; ++i)
                drawLayer (g, layers[i], state);
    }
}

void ScenePainter::paintLayerByLayer (juce::Graphics& g, const SceneState& state) const
{
    for (const auto& layer : sceneLayers())
        drawLayer (g, layer, state);
}

void ScenePainter::drawLayer (juce::Graphics& g, const SceneLayer& layer, const SceneState& state) const
{
    if (! layer.isShownIn (state))
        return;

    const auto withOpacity = [&g, &layer, &state] (auto&& draw)
    {
        if (layer.opacity == SceneLayer::Opacity::full)
            return draw();
        g.setOpacity (layer.opacityIn (state));
        draw();
        // The opacity stays set in the context, so the next layer would inherit it if it were not
        // put back.
        g.setOpacity (1.0f);
    };
    const auto at = layer.position;
    switch (layer.kind)
    {
    case Kind::wholePicture:
        withOpacity ([&] { kaver::drawPictureAt (g, picture (*layer.picture), at.x, at.y); });
        return;
    case Kind::tiledPicture:
    {
        const auto tile = picture (*layer.picture);
        const auto anchor = layer.tileAnchorIn (state, tile.getBounds());
        kaver::fillWithTiledPicture (g, tile, anchor.x, anchor.y);
        return;
    }
    case Kind::frameOfStrip:
    {
        const auto strip = picture (*layer.picture);
        const auto source = frameSource (strip, layer.frameCount, layer.frameIn (state));
        withOpacity ([&] { kaver::drawPicturePart (g, strip, source.withPosition (at), source); });
        return;
    }
    case Kind::readout:
        readout.setNumberDisplay (g, at.x, at.y, layer.readout.asInteger, layer.readout.widthCells,
                                  layer.numberIn (state));
        return;
    case Kind::shootingStars:
        stars.paint (g, picture (*layer.picture), state.now);
        return;
    case Kind::meterPicture:
    {
        // The level picture at the screen's density, drawn at the first paint after a tick.
        const auto density = g.getInternalContext().getPhysicalPixelScaleFactor();
        const auto& image = meter.imageFor (density);
        if (density <= 1.0f)
            g.drawImageAt (image, at.x, at.y);
        else
            kaver::drawPictureTransformed (g, image, juce::AffineTransform::scale (0.5f).translated (at.toFloat()));
        return;
    }
    }
}

void ScenePainter::blendLayer (ComposedArea& area, const SceneLayer& layer, const SceneState& state,
                               int pixelsPerUnit) const
{
    const auto opacity = opacityLevel (layer.opacityIn (state));
    switch (layer.kind)
    {
    case Kind::wholePicture:
        area.blend (pictureAt (picture (*layer.picture), pixelsPerUnit), layer.position, opacity);
        return;
    case Kind::tiledPicture:
    {
        // The anchor comes from the tile's bounds in units, whatever density is blended, so it
        // agrees with the one in drawLayer.
        const auto tile = picture (*layer.picture);
        area.blendTiled (pictureAt (tile, pixelsPerUnit), layer.tileAnchorIn (state, tile.getBounds()));
        return;
    }
    case Kind::frameOfStrip:
    {
        const auto strip = picture (*layer.picture);
        // The frame is found in units and then scaled: rows 120 to 160 of the standard strip are
        // rows 240 to 320 of the doubled one.
        const auto source = frameSource (strip, layer.frameCount, layer.frameIn (state)) * pixelsPerUnit;
        area.blend (pictureAt (strip, pixelsPerUnit).getClippedImage (source), layer.position, opacity);
        return;
    }
    case Kind::meterPicture:
        area.blend (meter.imageFor (static_cast<float> (pixelsPerUnit)), layer.position);
        return;
    case Kind::readout:
    case Kind::shootingStars:
        // These kinds have no single picture to blend, so the area lends a graphics context and
        // drawLayer does the work.
        area.draw ([&] (juce::Graphics& g) { drawLayer (g, layer, state); });
        return;
    }
}
} // namespace vintrel
