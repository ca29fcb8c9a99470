#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kaver::testing
{
// Whether the dialog's centre lies on the editor's, to the pixel that halving an odd size loses.
inline ::testing::AssertionResult centredOver (const juce::Component& editor, const juce::Component& dialog)
{
    const auto offset = dialog.getScreenBounds().getCentre() - editor.getScreenBounds().getCentre();
    if (std::abs (offset.x) <= 1 && std::abs (offset.y) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "dialog at " << dialog.getScreenBounds().toString() << ", editor at "
                                         << editor.getScreenBounds().toString();
}
} // namespace kaver::testing
