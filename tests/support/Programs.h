#pragma once

#include "host/Vst3ProgramLists.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace testing_support
{
// One program, named "Default", that a host can neither leave nor rename.
inline void expectOneDefaultProgram (juce::AudioProcessor& processor)
{
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");

    processor.setCurrentProgram (1);
    processor.changeProgramName (0, "Renamed");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
}

// A VST3 host (and the validator) lists the presets from the edit controller's program list; a
// program there must have a name.
inline void expectOneVst3ProgramNamedDefault (const juce::File& bundle)
{
    const auto programs = host::Vst3ProgramLists::read (bundle);
    ASSERT_TRUE (programs.controllerHasUnitInfo);
    ASSERT_EQ (programs.lists.size(), 1u);
    const auto& list = programs.lists.front();
    EXPECT_EQ (programs.rootUnitProgramListId, list.id) << "the root unit uses the list";
    EXPECT_EQ (list.programNames, juce::StringArray ({ "Default" })) << "\"" << list.programNames.joinIntoString ("\", \"") << "\"";
}
} // namespace testing_support
