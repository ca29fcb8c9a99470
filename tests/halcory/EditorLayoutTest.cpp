// Where Halcory's window puts its nine controls, as a table: bounds and stacking.
#include "halcory/window/EditorLayout.h"
#include "halcory/window/PluginEditor.h"
#include "support/WindowPositions.h"

#include <gtest/gtest.h>

using halcory::HalcoryAudioProcessor;
using halcory::HalcoryAudioProcessorEditor;

namespace
{
struct ControlBounds
{
    const char* control; // the parameter's name, or the button's component ID
    juce::Rectangle<int> bounds;
};

TEST (HalcoryWindow, ControlsLieWhereTheControlTableSaysInStackingOrder)
{
    HalcoryAudioProcessor processor;
    HalcoryAudioProcessorEditor editor (processor);

    // Bottom to top: the parameters' controls in parameter order, the logo, the Auto Detect key,
    // the badge, and over the whole window the catcher of right-clicks for the zoom menu. The fader
    // reaches below the window, as its 535 px of height say.
    const ControlBounds table[] = {
        { "Enable", { 29, 10, 44, 44 } },         { "Main", { 200, 103, 220, 535 } },
        { "Amp", { 45, 168, 58, 59 } },           { "Ratio", { 60, 316, 30, 30 } },
        { "Sens", { 157, 168, 58, 59 } },         { "Mute", { 56, 398, 133, 133 } },
        { "logo", { 157, 7, 243, 54 } },          { "autoDetect", { 161, 313, 50, 39 } },
        { "notice", { 390, 6, 24, 24 } },         { "zoom", { 0, 0, 420, 572 } },
    };

    EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, 420, 572));
    ASSERT_EQ (editor.getNumChildComponents(), static_cast<int> (std::size (table)));
    for (int index = 0; index < editor.getNumChildComponents(); ++index)
    {
        const auto& row = table[index];
        SCOPED_TRACE (row.control);
        const auto* child = editor.getChildComponent (index);
        EXPECT_TRUE (child->getName() == row.control || child->getComponentID() == row.control)
            << "found " << child->getName() << " / " << child->getComponentID();
        EXPECT_EQ (child->getBounds().toString(), row.bounds.toString());
    }
    EXPECT_FALSE (editor.findChildWithID ("notice")->isVisible());
}

// The art program draws the background and the controls to the positions the layout table takes
// from the same file.
TEST (HalcoryWindowPositions, TheLayoutTableStandsWhereTheArtProgramDraws)
{
    namespace layout = halcory::layout;
    const auto description = juce::File (ART_PROGRAM_PATH).getChildFile ("halcory/window.json");
    testing_support::expectCompiledFrom (description, halcory::windowPositions::entries);
    testing_support::expectRowsStandAsDescribed (
        description,
        { { "window", { layout::windowWidth, layout::windowHeight } },
          { "mainSlider", layout::mainSlider.bounds },
          { "ampSlider", layout::ampSlider.bounds },
          { "sensSlider", layout::sensSlider.bounds },
          { "ratioSlider", layout::ratioSlider.bounds },
          { "enableButton", layout::enableButton },
          { "logoButton", layout::logoButton },
          { "muteButton", layout::muteButton },
          { "autoDetectButton", layout::autoDetectButton },
          { "noticeButton", layout::noticeButton },
          { "signalLedsPosition", layout::signalLedsPosition },
          { "peakLampPosition", layout::peakLampPosition },
          { "outputPlusPosition", layout::outputPlusPosition },
          { "outputMinusPosition", layout::outputMinusPosition },
          { "ampReadout", { layout::ampReadout.x, layout::ampReadout.y } },
          { "ampReadoutCells", { layout::ampReadout.widthCells } },
          { "sensReadout", { layout::sensReadout.x, layout::sensReadout.y } },
          { "sensReadoutCells", { layout::sensReadout.widthCells } },
          { "outputReadout", { layout::outputReadout.x, layout::outputReadout.y } },
          { "outputReadoutCells", { layout::outputReadout.widthCells } } });
}
} // namespace
