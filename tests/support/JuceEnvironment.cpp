// Every test executable runs with JUCE initialised on its main thread, which then serves as the
// message thread, as it does in a host.
#include "host/ScreenGrab.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
class JuceEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        host::ScreenGrab::initialiseForThreads();
        juce = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    }
    void TearDown() override { juce.reset(); }

private:
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment (new JuceEnvironment());
} // namespace
