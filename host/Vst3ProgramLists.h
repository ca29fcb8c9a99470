#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace host
{
struct Vst3ProgramList
{
    std::int32_t id = 0;
    juce::String name;
    juce::StringArray programNames;
};

// The programs as a VST3 host finds them: it makes the audio component and its edit controller,
// connects the two, and asks the controller's unit information for the root unit's program list
// and for the name of every program in every list.
struct Vst3ProgramLists
{
    static constexpr std::int32_t noProgramList = -1;

    bool controllerHasUnitInfo = false;
    juce::String rootUnitName;
    std::int32_t rootUnitProgramListId = noProgramList;
    std::vector<Vst3ProgramList> lists;

    // Throws HostError when the module offers no audio component or edit controller.
    static Vst3ProgramLists read (const juce::File& bundle);
};
} // namespace host
