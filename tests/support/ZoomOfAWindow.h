#pragma once

#include "StateBlobs.h"
#include "support/ScopedConfigurationFolder.h"

#include "shared/gui/WindowZoom.h"

#include <gtest/gtest.h>

namespace kaver::testing
{
// A plug-in's real window zoomed from its menu: the window takes the zoom, the next window of the
// plug-in opens at it, and the session the host saves does not change by a byte.
template <typename Processor, typename Editor>
void expectZoomKeptOutsideTheSession (const juce::String& productName, juce::Rectangle<int> logicalBounds)
{
    ScopedConfigurationFolder configuration;
    Processor processor;
    const auto before = testing_support::stateOf (processor);
    {
        Editor editor (processor);
        auto* zoom = dynamic_cast<WindowZoom*> (editor.findChildWithID ("zoom"));
        ASSERT_NE (zoom, nullptr);
        EXPECT_EQ (zoom->getBounds(), logicalBounds) << "the menu answers anywhere in the window";
        zoom->choose (2.0f);
        EXPECT_EQ (editor.getTransform().mat00, 2.0f);
        EXPECT_EQ (configuration.zoomFileOf (productName).loadFileAsString().trim(), "2");
    }
    EXPECT_EQ (testing_support::stateOf (processor), before);

    Editor next (processor);
    EXPECT_EQ (next.getTransform().mat00, 2.0f) << "the next window opens at the chosen zoom";
}
} // namespace kaver::testing
