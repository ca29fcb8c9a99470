/*
 * Describes the window's scene as a fixed list of layers and works out how a layer looks in a
 * given state. describeScene assembles the list from small builders that start from a default
 * layer and fill in what its kind needs; sceneLayers builds it on the first call and hands out the
 * same list afterwards. Visibility, opacity, tile offset, strip frame and number are computed from
 * the SceneState passed in, so drawing changes nothing in the list.
 */
#include "SceneLayers.h"

#include <cmath>

namespace vintrel
{
namespace
{
using Layer = SceneLayer;
namespace layout = vintrel::layout;

// Keeps the picture's address, not a copy, and the list lives until the program ends, so the
// picture has to live as long.
Layer layerOf (const Pictures::Picture& shown, juce::Point<int> position, Layer::Opacity opacity = Layer::Opacity::full)
{
    Layer layer;
    layer.picture = &shown;
    layer.position = position;
    layer.opacity = opacity;
    return layer;
}

Layer pulsing (const Pictures::Picture& lights, int periodMs)
{
    auto layer = layerOf (lights, layout::pulsingLights, Layer::Opacity::pulse);
    layer.pulsePeriodMs = periodMs;
    return layer;
}

Layer shownWhen (Layer layer, Layer::Shown shown, int index = 0)
{
    layer.shown = shown;
    // A fixed strip frame uses index as well. Setting it for other conditions would reset the
    // output label shown while monitoring from frame 1 to the default 0.
    if (shown == Layer::Shown::whileWindowPatternLit)
        layer.index = index;
    return layer;
}

Layer tiled (const Pictures::Picture& tile, double leftPxPerMs, double upPxPerMs)
{
    auto layer = layerOf (tile, {});
    layer.kind = Layer::Kind::tiledPicture;
    layer.driftLeftPxPerMs = leftPxPerMs;
    layer.driftUpPxPerMs = upPxPerMs;
    return layer;
}

// fixedFrame counts only for Frame::fixed. stageOfLevel derives its frame from frameCount, which
// has to match the strip.
Layer frameOf (const Pictures::Picture& strip, int frameCount, juce::Point<int> position, Layer::Frame frame, int fixedFrame = 0)
{
    auto layer = layerOf (strip, position);
    layer.kind = Layer::Kind::frameOfStrip;
    layer.frameCount = frameCount;
    layer.frame = frame;
    layer.index = fixedFrame;
    return layer;
}

Layer readout (const layout::Readout& field, Layer::Number number)
{
    Layer layer;
    layer.kind = Layer::Kind::readout;
    layer.position = field.position;
    layer.readout = field;
    layer.number = number;
    return layer;
}

Layer ofKind (Layer::Kind kind, const Pictures::Picture* shown, juce::Point<int> position)
{
    Layer layer;
    layer.kind = kind;
    layer.picture = shown;
    layer.position = position;
    return layer;
}

// List order is drawing order, so a star's glow follows its outline. The output read-out and its
// monitoring replacement have opposite conditions, so they do not show together.
std::vector<Layer> describeScene()
{
    using O = Layer::Opacity;
    using S = Layer::Shown;
    using F = Layer::Frame;
    constexpr int stageLabels = 10, outputLabels = 2;
    return {
        layerOf (Pictures::skyGradient, {}),
        tiled (Pictures::starFieldDense, 0.01, 0.0),  // 10 px/s to the left
        tiled (Pictures::starFieldSparse, 0.02, 0.0), // 20 px/s to the left
        tiled (Pictures::bubblesTile, 0.0, 0.02),     // rising at 20 px/s
        layerOf (Pictures::heartGlow, layout::heart, O::heart),
        ofKind (Layer::Kind::shootingStars, &Pictures::shootingStar, {}),
        layerOf (Pictures::citySkyline, {}),
        shownWhen (layerOf (Pictures::cityWindows1, layout::windowPatterns), S::whileWindowPatternLit, 0),
        shownWhen (layerOf (Pictures::cityWindows2, layout::windowPatterns), S::whileWindowPatternLit, 1),
        shownWhen (layerOf (Pictures::cityWindows3, layout::windowPatterns), S::whileWindowPatternLit, 2),
        shownWhen (layerOf (Pictures::cityWindows4, layout::windowPatterns), S::whileWindowPatternLit, 3),
        pulsing (Pictures::cityBokeh1, 4000),
        pulsing (Pictures::cityBokeh2, 3500),
        pulsing (Pictures::cityBokeh3, 2400),
        layerOf (Pictures::frontPanel, {}),
        shownWhen (layerOf (Pictures::unitBadgeDb, layout::decibelBadge), S::inDecibels),
        frameOf (Pictures::stageLabelsStrip, stageLabels, layout::stageLabel, F::stageOfLevel),
        layerOf (Pictures::warmBallGlow, layout::warmBall, O::ofMain),
        layerOf (Pictures::cyanStarOutline, layout::cyanStar),
        layerOf (Pictures::cyanStarGlow, layout::cyanStar, O::ofOutput),
        layerOf (Pictures::pinkStarOutline, layout::pinkStar),
        layerOf (Pictures::pinkStarGlow, layout::pinkStar, O::ofWarmth),
        readout (layout::mainReadout, Layer::Number::main),
        readout (layout::warmthReadout, Layer::Number::warmth),
        // Monitoring divides the drive back out, so the output trim does nothing: its read-out
        // gives way to MON.
        shownWhen (readout (layout::outputReadout, Layer::Number::output), S::whileNotMonitoring),
        shownWhen (frameOf (Pictures::outputLabelsStrip, outputLabels, layout::outputLabel, F::fixed, 0), S::whileNotMonitoring),
        shownWhen (layerOf (Pictures::monitorMonWord, layout::monitorWord), S::whileMonitoring),
        shownWhen (frameOf (Pictures::outputLabelsStrip, outputLabels, layout::outputLabel, F::fixed, 1), S::whileMonitoring),
        shownWhen (ofKind (Layer::Kind::meterPicture, nullptr, layout::meterPicture), S::whileEnabled),
        layerOf (Pictures::logo, layout::logo),
        layerOf (Pictures::logoNeonGlow, layout::logoGlow, O::ofMain),
        layerOf (Pictures::lightningBolt, layout::lightningBolt),
        layerOf (Pictures::lightningBoltGlow, layout::lightningGlow, O::ofMain),
    };
}

// Gives an offset from 0 down to -(period - 1), in whole pixels. After 30000 ms at 0.01 px/ms the
// way is 300, which for a 256-pixel tile leaves -44. The wrap is invisible because a shift by one
// full tile shows the same picture. The lower limit of 1 avoids a division by zero for an empty
// tile.
int drift (juce::int64 elapsedMs, double pixelsPerMs, int period)
{
    return -(static_cast<int> (static_cast<double> (elapsedMs) * pixelsPerMs) % juce::jmax (1, period));
}
} // namespace

const std::vector<SceneLayer>& sceneLayers()
{
    static const auto layers = describeScene();
    return layers;
}

// Visibility plays no part: the level picture counts as moving even while it is hidden, so
// isShownIn has to be asked as well.
bool SceneLayer::moves() const noexcept
{
    return kind == Kind::tiledPicture || kind == Kind::shootingStars || kind == Kind::meterPicture
        || opacity == Opacity::pulse;
}

bool SceneLayer::isShownIn (const SceneState& state) const noexcept
{
    const auto& still = state.still;
    switch (shown)
    {
        case Shown::always: return true;
        case Shown::inDecibels: return still.decibels;
        case Shown::whileNotMonitoring: return ! still.monitoring;
        case Shown::whileMonitoring: return still.monitoring;
        case Shown::whileEnabled: return still.enabled;
        // index has to be within litWindows; the scene uses 0 to 3.
        case Shown::whileWindowPatternLit: return still.litWindows[static_cast<size_t> (index)];
    }
    return true;
}

// Levels are passed on unclamped, so they have to lie in 0 ... 1 to give a valid opacity.
float SceneLayer::opacityIn (const SceneState& state) const noexcept
{
    const auto& still = state.still;
    switch (opacity)
    {
        case Opacity::full: return 1.0f;
        case Opacity::heart: return static_cast<float> (0.5 + 0.5 * still.main);
        case Opacity::ofMain: return static_cast<float> (still.main);
        case Opacity::ofWarmth: return static_cast<float> (still.warmth);
        case Opacity::ofOutput: return static_cast<float> (still.output);
        case Opacity::pulse:
        {
            // The remainder is taken in whole milliseconds, so precision does not fade with a long
            // running time. With a period of 4000 the opacity is 0.5 at 0 ms, 1 at 1000 and 0 at
            // 3000. A pulsing layer needs a period above 0, since it is the divisor.
            const auto period = static_cast<juce::int64> (pulsePeriodMs);
            const auto phase = static_cast<double> (state.elapsedMs % period) / static_cast<double> (period);
            return static_cast<float> ((std::sin (juce::MathConstants<double>::twoPi * phase) + 1.0) / 2.0);
        }
    }
    return 1.0f;
}

// The tile's size is the period of the drift on each axis; an axis without drift stays at 0.
juce::Point<int> SceneLayer::tileAnchorIn (const SceneState& state, juce::Rectangle<int> tile) const noexcept
{
    return { driftLeftPxPerMs > 0.0 ? drift (state.elapsedMs, driftLeftPxPerMs, tile.getWidth()) : 0,
             driftUpPxPerMs > 0.0 ? drift (state.elapsedMs, driftUpPxPerMs, tile.getHeight()) : 0 };
}

int SceneLayer::frameIn (const SceneState& state) const noexcept
{
    if (frame == Frame::fixed)
        return index;
    // The strip runs from the highest stage to the lowest, hence the subtraction. With 10 frames,
    // main at 0.95 gives 9 - 9 = 0, 0.5 gives 4 and 0.05 gives 9. At exactly 1.0 the result would
    // be -1, which the limit turns into frame 0.
    return juce::jmax (0, frameCount - 1 - static_cast<int> (state.still.main * frameCount));
}

// Read-outs take their own values from the state, separate from the main, warmth and output levels
// that set the glows.
double SceneLayer::numberIn (const SceneState& state) const noexcept
{
    switch (number)
    {
        case Number::main: return state.still.mainReadout;
        case Number::warmth: return state.still.warmthReadout;
        case Number::output: return state.still.outputReadout;
    }
    return 0.0;
}
} // namespace vintrel
