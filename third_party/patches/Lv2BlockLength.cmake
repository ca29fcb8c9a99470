# JUCE's LV2 client refuses to start an instance unless the host names the largest block in the
# maxBlockLength option as a number of exactly the size its atom type has. Debian's Audacity 3.2
# labels that option atom:Int (4 bytes) but stores an 8-byte integer and gives its size as 8: the
# client found no block length, returned no instance, and Audacity listed both plug-ins as
# incompatible.
#
# Every LV2 plug-in of this build therefore compiles the client from a copy in the build tree in
# which, when JUCE's own reading finds no block length, kaver::readWideIntBlockLength
# (shared/platform/lv2) reads such an 8-byte atom:Int. Whatever JUCE reads by itself is unchanged.
# The copy is made at configure time from third_party/JUCE; should the reading change its form,
# configuring stops here instead of building a client that Audacity cannot start.
set(KAVER_LV2_CLIENT_DIR "${CMAKE_BINARY_DIR}/juce_lv2_client")

function(kaver_read_wide_lv2_block_length)
    set(client juce_audio_plugin_client_LV2)
    get_target_property(sources ${client} INTERFACE_SOURCES)
    set(client_file ${sources})
    list(FILTER client_file INCLUDE REGEX "/juce_audio_plugin_client_LV2\\.cpp$")
    list(LENGTH client_file count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "Cannot find the LV2 client's source among ${client}'s sources; "
                            "see third_party/patches/README.md")
    endif()
    file(READ "${client_file}" client_text)

    # The second reading goes right after JUCE's own, and must land exactly once.
    set(reading "const auto blockSize = parser.parseNumericOption<int64_t> (findMatchingOption (options, blockLengthUrid));")
    set(wide_reading [=[auto blockSize = parser.parseNumericOption<int64_t> (findMatchingOption (options, blockLengthUrid));

            if (! blockSize.hasValue())
                if (const auto* blockLengthOption = findMatchingOption (options, blockLengthUrid))
                    if (const auto wide = kaver::readWideIntBlockLength (blockLengthOption->value, blockLengthOption->size,
                                                                         blockLengthOption->type, parser.map (LV2_ATOM__Int)))
                        blockSize = *wide;]=])
    string(FIND "${client_text}" "${reading}" reading_at)
    string(REPLACE "${reading}" "${wide_reading}" client_text "${client_text}")
    string(REGEX MATCHALL "readWideIntBlockLength" calls "${client_text}")
    list(LENGTH calls count)
    if(reading_at EQUAL -1 OR NOT count EQUAL 1)
        message(FATAL_ERROR "JUCE's LV2 client (${client_file}) no longer reads the host's block length "
                            "the way the wide reading expects; see third_party/patches/README.md")
    endif()
    set(last_include "#include <juce_audio_processors_headless/format_types/juce_LV2Common.h>")
    string(FIND "${client_text}" "${last_include}" include_at)
    if(include_at EQUAL -1)
        message(FATAL_ERROR "JUCE's LV2 client (${client_file}) no longer includes juce_LV2Common.h, "
                            "after which the wide reading's header goes; see third_party/patches/README.md")
    endif()
    string(REPLACE "${last_include}"
           "${last_include}\n#include \"${PROJECT_SOURCE_DIR}/shared/platform/lv2/Lv2BlockLength.h\""
           client_text "${client_text}")

    # Only rewritten when it changes, so a new configure run compiles nothing again.
    set(patched_client "${KAVER_LV2_CLIENT_DIR}/juce_audio_plugin_client_LV2.cpp")
    file(WRITE "${patched_client}.new" "${client_text}")
    file(COPY_FILE "${patched_client}.new" "${patched_client}" ONLY_IF_DIFFERENT)
    file(REMOVE "${patched_client}.new")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${client_file}")

    list(TRANSFORM sources REPLACE ".*/juce_audio_plugin_client_LV2\\.cpp$" "${patched_client}")
    set_property(TARGET ${client} PROPERTY INTERFACE_SOURCES ${sources})
    target_link_libraries(${client} INTERFACE kaver_lv2_block_length)
endfunction()

kaver_read_wide_lv2_block_length()
