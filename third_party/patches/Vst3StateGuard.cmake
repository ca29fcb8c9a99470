# JUCE's VST3 client reads a component state's outer layers (the VST2 "VstW" and "CcnK" headers,
# a .vstpreset file, its own private data at the end) trusting every length and offset in them, so
# a damaged or truncated project file makes it read far outside the state and crash the host.
#
# Every VST3 plug-in of this build therefore compiles the client from a copy in the build tree
# whose loadStateData, the one way from IComponent::setState to the processor, first asks
# kaver::isReadableVst3State (shared/platform/vst3) and drops a state that does not fit together.
# The copy is made at configure time from whichever JUCE the build uses: the client's wrapper is
# VST3/juce_VST3_Wrapper.cpp in JUCE 7 and the top-level juce_audio_plugin_client_VST3.cpp in later
# versions. Should loadStateData ever change its form, configuring stops here instead of building
# an unguarded plug-in.
set(KAVER_VST3_CLIENT_DIR "${CMAKE_BINARY_DIR}/juce_vst3_client")

function(kaver_guard_vst3_client_state)
    set(client juce_audio_plugin_client_VST3)
    get_target_property(sources ${client} INTERFACE_SOURCES)
    set(entry_file ${sources})
    list(FILTER entry_file INCLUDE REGEX "/juce_audio_plugin_client_VST3\\.cpp$")
    list(LENGTH entry_file count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "Cannot find the VST3 client's source among ${client}'s sources")
    endif()
    get_filename_component(module_dir "${entry_file}" DIRECTORY)

    file(READ "${entry_file}" entry_text)
    if(entry_text MATCHES "loadStateData")
        set(wrapper_relative_path "juce_audio_plugin_client_VST3.cpp")
    else()
        set(wrapper_relative_path "VST3/juce_VST3_Wrapper.cpp")
    endif()
    set(wrapper_file "${module_dir}/${wrapper_relative_path}")
    file(READ "${wrapper_file}" wrapper_text)

    set(function_start "void loadStateData \\(const void\\* data, int size\\)[ \t\r\n]*{")
    string(REGEX MATCHALL "${function_start}" found "${wrapper_text}")
    list(LENGTH found count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "JUCE's VST3 client (${wrapper_file}) no longer has the one loadStateData "
                            "that the state guard expects; see cmake/Vst3StateGuard.cmake")
    endif()

    set(check "\n        if (! kaver::isReadableVst3State (data, size))\n            return;\n")
    string(REGEX REPLACE "(${function_start})" "\\1${check}" wrapper_text "${wrapper_text}")
    set(wrapper_text "#include \"${PROJECT_SOURCE_DIR}/shared/platform/vst3/Vst3StateCheck.h\"\n${wrapper_text}")

    # Only rewritten when it changes, so a new configure run compiles nothing again.
    set(guarded_wrapper "${KAVER_VST3_CLIENT_DIR}/${wrapper_relative_path}")
    file(WRITE "${guarded_wrapper}.new" "${wrapper_text}")
    file(COPY_FILE "${guarded_wrapper}.new" "${guarded_wrapper}" ONLY_IF_DIFFERENT)
    file(REMOVE "${guarded_wrapper}.new")
    if(NOT wrapper_relative_path STREQUAL "juce_audio_plugin_client_VST3.cpp")
        configure_file("${entry_file}" "${KAVER_VST3_CLIENT_DIR}/juce_audio_plugin_client_VST3.cpp" COPYONLY)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${entry_file}" "${wrapper_file}")

    # The copy's relative includes ("../utility/...") still find the module's own headers.
    get_filename_component(wrapper_dir "${wrapper_file}" DIRECTORY)
    list(TRANSFORM sources REPLACE ".*/juce_audio_plugin_client_VST3\\.cpp$"
                                   "${KAVER_VST3_CLIENT_DIR}/juce_audio_plugin_client_VST3.cpp")
    set_property(TARGET ${client} PROPERTY INTERFACE_SOURCES ${sources})
    target_include_directories(${client} INTERFACE "${wrapper_dir}")
    target_link_libraries(${client} INTERFACE kaver_vst3_state_check)
endfunction()

kaver_guard_vst3_client_state()
