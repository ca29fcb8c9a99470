# JUCE's VST3 client trusts the sizes inside a component state: the length of JUCE's private data
# at the end of the chunk (a damaged one makes it read outside the state and hand the processor a
# size far beyond it), and, through the VST3 SDK's reader of the VST2 bank layout, the sizes and
# counts of the "CcnK" bank (a damaged one makes it allocate gigabytes, and a failed allocation
# inside that noexcept reader ends the host).
#
# Every VST3 plug-in of this build therefore compiles the client from a copy in the build tree
# whose IComponent::setState first asks kaver::isReadableVst3Stream (shared/platform/vst3) and
# refuses a state whose layers do not fit together, so the plug-in stays as it was. The copy is made
# at configure time from third_party/JUCE; should setState change its form, configuring stops here
# instead of building an unguarded plug-in.
set(KAVER_VST3_CLIENT_DIR "${CMAKE_BINARY_DIR}/juce_vst3_client")

function(kaver_guard_vst3_client_state)
    set(client juce_audio_plugin_client_VST3)
    get_target_property(sources ${client} INTERFACE_SOURCES)
    set(client_file ${sources})
    list(FILTER client_file INCLUDE REGEX "/juce_audio_plugin_client_VST3\\.cpp$")
    list(LENGTH client_file count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "Cannot find the VST3 client's source among ${client}'s sources; "
                            "see third_party/patches/README.md")
    endif()
    file(READ "${client_file}" client_text)

    # The check goes after setState's refusal of a missing stream, and must land exactly once.
    set(null_check "tresult PLUGIN_API setState \\(IBStream\\* state\\) override[ \t\r\n]*{[^{}]*return kInvalidArgument;")
    set(check "\n\n        if (! kaver::isReadableVst3Stream (*state))\n            return kResultFalse;")
    string(REGEX REPLACE "(${null_check})" "\\1${check}" client_text "${client_text}")
    string(REGEX MATCHALL "isReadableVst3Stream" calls "${client_text}")
    list(LENGTH calls count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "JUCE's VST3 client (${client_file}) no longer has the one setState that "
                            "the state guard expects; see third_party/patches/README.md")
    endif()
    # The check's header goes after the client's own includes, inside the region JUCE compiles
    # without the vptr check, as the standard headers it brings must be.
    set(last_include "#include <juce_audio_plugin_client/VST3/juce_VST3ModuleInfo.h>")
    string(FIND "${client_text}" "${last_include}" include_at)
    if(include_at EQUAL -1)
        message(FATAL_ERROR "JUCE's VST3 client (${client_file}) no longer includes its module info "
                            "header, after which the state guard's header goes; see third_party/patches/README.md")
    endif()
    string(REPLACE "${last_include}"
           "${last_include}\n#include \"${PROJECT_SOURCE_DIR}/shared/platform/vst3/Vst3StreamCheck.h\""
           client_text "${client_text}")

    # Only rewritten when it changes, so a new configure run compiles nothing again.
    set(guarded_client "${KAVER_VST3_CLIENT_DIR}/juce_audio_plugin_client_VST3.cpp")
    file(WRITE "${guarded_client}.new" "${client_text}")
    file(COPY_FILE "${guarded_client}.new" "${guarded_client}" ONLY_IF_DIFFERENT)
    file(REMOVE "${guarded_client}.new")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${client_file}")

    list(TRANSFORM sources REPLACE ".*/juce_audio_plugin_client_VST3\\.cpp$" "${guarded_client}")
    set_property(TARGET ${client} PROPERTY INTERFACE_SOURCES ${sources})
    target_link_libraries(${client} INTERFACE kaver_vst3_state_check)
endfunction()

kaver_guard_vst3_client_state()
