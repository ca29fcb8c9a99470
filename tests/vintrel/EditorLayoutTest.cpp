// Where Vintrel's window puts things, as tables: every control's bounds and stacking, and every
// picture the window paints, in order, with its place and opacity, at fixed times of the clock.
#include "SceneDraws.h"
#include "support/HeldMakerSite.h"
#include "support/RecordingGraphics.h"
#include "support/WindowPositions.h"

#include "VintrelPictures.h"
#include "shared/gui/CachedPicture.h"
#include "vintrel/window/EditorLayout.h"
#include "vintrel/window/PluginEditor.h"

#include <gtest/gtest.h>

#include <ostream>

using vintrel::VintrelAudioProcessor;
using vintrel::VintrelAudioProcessorEditor;

using kaver::testing::RecordingGraphics;

namespace
{
juce::int64 testNow = 0;

juce::int64 testClock()
{
    return testNow;
}

class VintrelWindow : public ::testing::Test
{
protected:
    ~VintrelWindow() override { makerSite.answer(); }

    juce::Component& child (const juce::String& nameOrId) const
    {
        for (auto* component : editor->getChildren())
            if (component->getName() == nameOrId || component->getComponentID() == nameOrId)
                return *component;
        throw std::runtime_error ("no child " + nameOrId.toStdString());
    }

    kaver::testing::HeldMakerSite makerSite;
    VintrelAudioProcessor processor { makerSite.origin() };
    std::unique_ptr<VintrelAudioProcessorEditor> editor;
};

struct ControlBounds
{
    const char* control; // the parameter's name, or the click area's component ID
    juce::Rectangle<int> bounds;
};

TEST_F (VintrelWindow, ControlsLieWhereTheLayoutTableSaysInStackingOrder)
{
    editor = std::make_unique<VintrelAudioProcessorEditor> (processor);
    // Bottom to top: the logo, the badge, the parameters' controls in parameter order, the unit
    // area, and over the whole window the catcher of right-clicks for the zoom menu.
    const ControlBounds table[] = {
        { "logo", { 180, 2, 170, 97 } },    { "notice", { 320, 6, 24, 24 } },  { "Enable", { 12, 10, 45, 45 } },
        { "Level", { 9, 88, 337, 380 } },   { "Warmth", { 14, 439, 94, 94 } }, { "Output", { 243, 439, 94, 94 } },
        { "Monitor", { 323, 512, 24, 23 } }, { "unit", { 69, 12, 82, 41 } },   { "zoom", { 0, 0, 350, 600 } },
    };

    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 350, 600));
    ASSERT_EQ (editor->getNumChildComponents(), static_cast<int> (std::size (table)));
    for (int index = 0; index < editor->getNumChildComponents(); ++index)
    {
        const auto& row = table[index];
        SCOPED_TRACE (row.control);
        EXPECT_EQ (editor->getIndexOfChildComponent (&child (row.control)), index);
        EXPECT_EQ (child (row.control).getBounds().toString(), row.bounds.toString());
    }
    EXPECT_FALSE (child ("notice").isVisible());
}

// One picture as the window painted it: which, where its top-left corner went, how opaque.
struct Painted
{
    std::string picture;
    float x, y;
    float opacity = 1.0f;

    bool operator== (const Painted& other) const
    {
        return picture == other.picture && x == other.x && y == other.y
            && std::abs (opacity - other.opacity) < 1.0e-6f;
    }
};

void PrintTo (const Painted& painted, std::ostream* out)
{
    *out << painted.picture << " at (" << painted.x << ", " << painted.y << ") opacity " << painted.opacity;
}

// Names the pictures the window may paint by the names the code gives them: "skyGradient", a
// frame of a strip as "stageLabelsStrip[3]", the read-outs' cells as "digit 7", "minus" and
// "point", and "meter" for the level picture; the same picture at twice the size for denser
// screens with "@2x" after the name.
class PictureNames
{
public:
    explicit PictureNames (const vintrel::MeterPicture& meter)
    {
        using namespace VintrelPictures;
        const std::pair<const char*, const Picture&> whole[] = {
            { "bubblesTile", bubblesTile },         { "unitBadgeDb", unitBadgeDb },
            { "skyGradient", skyGradient },         { "citySkyline", citySkyline },
            { "logo", logo },                       { "shootingStar", shootingStar },
            { "cyanStarOutline", cyanStarOutline }, { "cyanStarGlow", cyanStarGlow },
            { "heartGlow", heartGlow },             { "cityBokeh1", cityBokeh1 },
            { "cityBokeh2", cityBokeh2 },           { "cityBokeh3", cityBokeh3 },
            { "frontPanel", frontPanel },           { "logoNeonGlow", logoNeonGlow },
            { "monitorMonWord", monitorMonWord },   { "warmBallGlow", warmBallGlow },
            { "pinkStarOutline", pinkStarOutline }, { "pinkStarGlow", pinkStarGlow },
            { "starFieldDense", starFieldDense },   { "starFieldSparse", starFieldSparse },
            { "lightningBolt", lightningBolt },     { "lightningBoltGlow", lightningBoltGlow },
            { "cityWindows1", cityWindows1 },       { "cityWindows2", cityWindows2 },
            { "cityWindows3", cityWindows3 },       { "cityWindows4", cityWindows4 },
            { "point", decimalPoint },
        };
        for (const auto& [name, embedded] : whole)
            addBothSizes (name, kaver::cachedPicture (embedded), 1, 0);
        for (int frame = 0; frame < 10; ++frame)
            addBothSizes ("stageLabelsStrip[" + std::to_string (frame) + "]", kaver::cachedPicture (stageLabelsStrip), 10, frame);
        for (int frame = 0; frame < 2; ++frame)
            addBothSizes ("outputLabelsStrip[" + std::to_string (frame) + "]", kaver::cachedPicture (outputLabelsStrip), 2, frame);
        for (int cell = 0; cell < 11; ++cell)
            addBothSizes (cell < 10 ? "digit " + std::to_string (cell) : "minus", kaver::cachedPicture (digitStrip), 11, cell);
        catalogue.push_back ({ "meter", meter.imageFor (1.0f) });
        catalogue.push_back ({ "meter@2x", meter.imageFor (2.0f) });
    }

    std::string nameOf (const juce::Image& image) const
    {
        for (const auto& [name, known] : catalogue)
            if (image == known)
                return name;
        for (const auto& [name, known] : catalogue)
            if (kaver::testing::samePixels (image, known))
                return name;
        return "an unknown " + std::to_string (image.getWidth()) + " x " + std::to_string (image.getHeight())
             + " picture";
    }

private:
    void addBothSizes (const std::string& name, const kaver::ScaledPicture& picture, int frames, int frame)
    {
        catalogue.push_back ({ name, kaver::testing::stripFrame (picture.getStandard(), frames, frame) });
        catalogue.push_back ({ name + "@2x", kaver::testing::stripFrame (picture.getDoubled(), frames, frame) });
    }

    std::vector<std::pair<std::string, juce::Image>> catalogue;
};

// A recording context of a screen with two pixels per unit, where the window draws its doubled
// pictures.
class DenseRecordingGraphics : public RecordingGraphics
{
public:
    float getPhysicalPixelScaleFactor() const override { return 2.0f; }
};

// The moving parts at one time t after the window opened.
struct Moment
{
    int t;                // ms
    int denseStarsX;      // the tiled layers' anchors
    int sparseStarsX;
    int bubblesY;
    float pulse4000;      // the three pulsing lights' opacities
    float pulse3500;
    float pulse2400;
    int starTravel;       // px the star born as the window opened has moved along each axis
};

void PrintTo (const Moment& moment, std::ostream* out)
{
    *out << "t = " << moment.t << " ms";
}

struct Controls
{
    bool decibels, monitor, enabled;
};

// Main 0.62, Warmth 0.25 and Output 0.75, the rest as given; with the doubled pictures on a
// denser screen.
std::vector<Painted> expectedPaint (const Moment& m, const Controls& controls, int starEntryY,
                                    const std::array<bool, 4>& windowLights, bool doubled)
{
    std::vector<Painted> rows {
        { "skyGradient", 0, 0 },
        { "starFieldDense", static_cast<float> (m.denseStarsX), 0 },
        { "starFieldSparse", static_cast<float> (m.sparseStarsX), 0 },
        { "bubblesTile", 0, static_cast<float> (m.bubblesY) },
        { "heartGlow", 4, 103, 0.81f },
    };
    // A star enters at the right edge: at 0 px of travel nothing of it is inside the window yet.
    if (m.starTravel > 0)
        rows.push_back (
            { "shootingStar", static_cast<float> (350 - m.starTravel), static_cast<float> (m.starTravel + starEntryY) });
    rows.push_back ({ "citySkyline", 0, 0 });
    const char* windowPatterns[] = { "cityWindows1", "cityWindows2", "cityWindows3", "cityWindows4" };
    for (size_t pattern = 0; pattern < 4; ++pattern)
        if (windowLights[pattern])
            rows.push_back ({ windowPatterns[pattern], 0, 319 });

    const std::vector<Painted> lightsAndPanel {
        { "cityBokeh1", 0, 430, m.pulse4000 }, { "cityBokeh2", 0, 430, m.pulse3500 }, { "cityBokeh3", 0, 430, m.pulse2400 },
        { "frontPanel", 0, 0 },
    };
    rows.insert (rows.end(), lightsAndPanel.begin(), lightsAndPanel.end());
    if (controls.decibels)
        rows.push_back ({ "unitBadgeDb", 154, 18 });

    // The stage label 7th; the main read-out 11.2 dB or 62.0 %; the warmth read-out 25.0.
    const std::vector<Painted> labelsAndReadouts {
        { "stageLabelsStrip[3]", 155, 90 },    { "warmBallGlow", 145, 71, 0.62f }, { "cyanStarOutline", 260, 96 },
        { "cyanStarGlow", 260, 96, 0.75f }, { "pinkStarOutline", 303, 130 },       { "pinkStarGlow", 303, 130, 0.25f },
        { controls.decibels ? "digit 1" : "digit 6", 96, 18 },
        { controls.decibels ? "digit 1" : "digit 2", 114, 18 },
        { "point", 130, 18 },
        { controls.decibels ? "digit 2" : "digit 0", 136, 18 },
        { "digit 2", 33, 555 },      { "digit 5", 51, 555 },       { "point", 67, 555 }, { "digit 0", 73, 555 },
    };
    rows.insert (rows.end(), labelsAndReadouts.begin(), labelsAndReadouts.end());

    // The output read-out -5.0 and the OUTPUT label, or MON and the MONITOR label.
    const std::vector<Painted> output = controls.monitor
        ? std::vector<Painted> { { "monitorMonWord", 267, 553 }, { "outputLabelsStrip[1]", 268, 536 } }
        : std::vector<Painted> { { "minus", 272, 555 },  { "digit 5", 290, 555 }, { "point", 306, 555 },
                                 { "digit 0", 312, 555 }, { "outputLabelsStrip[0]", 268, 536 } };
    rows.insert (rows.end(), output.begin(), output.end());
    if (controls.enabled)
        rows.push_back ({ "meter", 126, 466 });

    const std::vector<Painted> logo {
        { "logo", 180, 2 }, { "logoNeonGlow", 227, 16, 0.62f }, { "lightningBolt", 182, 50 }, { "lightningBoltGlow", 183, 51, 0.62f },
    };
    rows.insert (rows.end(), logo.begin(), logo.end());
    if (doubled)
        for (auto& row : rows)
            row.picture += "@2x";
    return rows;
}

struct PaintCase
{
    Controls controls;
    std::vector<Moment> moments; // painted one after the other in one window
    int pixelsPerUnit;           // of the screen
};

void PrintTo (const PaintCase& c, std::ostream* out)
{
    *out << (c.controls.decibels ? "decibels" : "percent") << (c.controls.monitor ? ", monitoring" : "")
         << (c.controls.enabled ? "" : ", disabled") << " at " << 100 * c.pixelsPerUnit << " %";
}

class VintrelWindowPaint : public VintrelWindow, public ::testing::WithParamInterface<PaintCase>
{
};

TEST_P (VintrelWindowPaint, PicturesInOrderWithTheirPlacesAndOpacities)
{
    const auto& c = GetParam();
    // A window opened at a time whose draws let a star be born and light some of the skyline's
    // windows but not all, so that both show in the table.
    auto opened = vintrel::testing::firstBirthTimeFrom (1'700'000'000'000);
    while (true)
    {
        const auto lights = vintrel::testing::windowLightsAt (opened);
        const auto lit = std::count (lights.begin(), lights.end(), true);
        if (lit > 0 && lit < 4)
            break;
        opened = vintrel::testing::firstBirthTimeFrom (opened + 1);
    }
    testNow = opened;
    editor = std::make_unique<VintrelAudioProcessorEditor> (processor, testClock);

    processor.mainParameter->setValueNotifyingHost (0.62f);
    processor.warmthParameter->setValueNotifyingHost (0.25f);
    processor.outputParameter->setValueNotifyingHost (0.75f);
    processor.monitorParameter->setValueNotifyingHost (c.controls.monitor ? 1.0f : 0.0f);
    processor.enableParameter->setValueNotifyingHost (c.controls.enabled ? 1.0f : 0.0f);
    processor.isDecibel = c.controls.decibels;
    editor->timerCallback();

    const PictureNames names (editor->getMeterPicture());
    const juce::Rectangle<float> window (0, 0, 350, 600);
    auto lastShuffle = opened;
    for (const auto& moment : c.moments)
    {
        SCOPED_TRACE (::testing::PrintToString (moment));
        testNow = opened + moment.t;
        // The skyline's windows are drawn anew at the first tick more than 5 s after the last draw.
        if (testNow - lastShuffle > 5000)
            lastShuffle = testNow;
        editor->timerCallback();

        RecordingGraphics flat;
        DenseRecordingGraphics dense;
        auto& context = c.pixelsPerUnit > 1 ? static_cast<RecordingGraphics&> (dense) : flat;
        juce::Graphics g (context);
        editor->paintLayerByLayer (g);

        std::vector<Painted> painted;
        for (const auto& call : context.getCalls())
            if (call.image.isValid() && call.area.intersects (window))
                painted.push_back ({ names.nameOf (call.image), call.x(), call.y(), call.opacity });

        const auto expected = expectedPaint (moment, c.controls, vintrel::testing::entryOffsetAt (opened),
                                             vintrel::testing::windowLightsAt (lastShuffle), c.pixelsPerUnit > 1);
        ASSERT_EQ (painted.size(), expected.size()) << ::testing::PrintToString (painted);
        for (size_t index = 0; index < painted.size(); ++index)
            EXPECT_EQ (painted[index], expected[index]) << "picture " << index + 1 << " of " << painted.size();
    }
}

// The phases at 0, 600, 875 and 1000 ms: every pulse at half opacity at first, then the 2400 ms,
// 3500 ms and 4000 ms lights at full opacity in turn. At 40 s the layers have wrapped round,
// the star has long gone, and the skyline's windows have been drawn anew.
const std::vector<Moment> firstSecondAndLater {
    { 0, 0, 0, 0, 0.5f, 0.5f, 0.5f, 0 },
    { 600, -6, -12, -12, 0.9045085f, 0.9402978f, 1.0f, 240 },
    { 875, -8, -17, -17, 0.9903926f, 1.0f, 0.8759199f, 350 },
    { 1000, -10, -20, -20, 1.0f, 0.9874640f, 0.75f, 400 },
    { 40000, -52, -120, -194, 0.5f, 0.7169419f, 0.0669873f, 0 },
};

INSTANTIATE_TEST_SUITE_P (Clock, VintrelWindowPaint,
                          ::testing::Values (PaintCase { { true, false, true }, firstSecondAndLater, 1 },
                                             PaintCase { { false, true, false }, { firstSecondAndLater[0] }, 1 },
                                             PaintCase { { true, false, true }, firstSecondAndLater, 2 },
                                             PaintCase { { false, true, false }, { firstSecondAndLater[0] }, 2 }));

// The art program draws the panel and the scene to the positions the layout table takes from the
// same file.
TEST (VintrelWindowPositions, TheLayoutTableStandsWhereTheArtProgramDraws)
{
    namespace layout = vintrel::layout;
    const auto description = juce::File (ART_PROGRAM_PATH).getChildFile ("vintrel/window.json");
    testing_support::expectCompiledFrom (description, vintrel::windowPositions::entries);
    testing_support::expectRowsStandAsDescribed (
        description,
        { { "window", { layout::windowWidth, layout::windowHeight } },
          { "enableButton", layout::enableButton.position },
          { "monitorButton", layout::monitorButton.position },
          { "logoButton", layout::logoButton },
          { "mainSlider", layout::mainSlider.position },
          { "mainSliderHeight", { layout::mainSlider.height } },
          { "warmthSlider", { layout::warmthSlider.position.x, layout::warmthSlider.position.y, layout::warmthSlider.width, layout::warmthSlider.height } },
          { "outputSlider", { layout::outputSlider.position.x, layout::outputSlider.position.y, layout::outputSlider.width, layout::outputSlider.height } },
          { "unitButton", layout::unitButton },
          { "noticeButton", layout::noticeButton },
          { "heart", layout::heart },
          { "windowPatterns", layout::windowPatterns },
          { "pulsingLights", layout::pulsingLights },
          { "decibelBadge", layout::decibelBadge },
          { "stageLabel", layout::stageLabel },
          { "warmBall", layout::warmBall },
          { "cyanStar", layout::cyanStar },
          { "pinkStar", layout::pinkStar },
          { "mainReadout", layout::mainReadout.position },
          { "warmthReadout", layout::warmthReadout.position },
          { "outputReadout", layout::outputReadout.position },
          { "monitorWord", layout::monitorWord },
          { "outputLabel", layout::outputLabel },
          { "meterPicture", layout::meterPicture },
          { "logo", layout::logo },
          { "logoGlow", layout::logoGlow },
          { "lightningBolt", layout::lightningBolt },
          { "lightningGlow", layout::lightningGlow } });
}
} // namespace
