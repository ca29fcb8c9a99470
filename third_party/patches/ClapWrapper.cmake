# clap-juce-extensions' wrapper, compiled into each .clap from a copy in the build tree that is made
# at configure time from third_party/clap-juce-extensions with two changes. Should either place
# change its form, configuring stops here instead of building a plug-in without them. Sets
# KAVER_CLAP_WRAPPER_SOURCE to the copy.
#
# Mono: the wrapper shows a host each bus in its default layout only, stereo for both plug-ins,
# and answers the audio-ports-config extension with no configuration, so a CLAP host could never
# run them in mono, which every other format offers. Its audio-ports-config stubs give way to
# ClapAudioPortConfigs.inl (mono and stereo, as the processor accepts them), and a port reports its
# bus's current layout.
#
# Parameter ids: the wrapper takes a parameter's CLAP id from the 32-bit hash of its JUCE id, where
# JUCE's VST3 client keeps the hash's lower 31 bits. Vintrel's "dbMain" hash has the top bit set,
# so its CLAP id would differ from the VST3 id for the same control. The ids keep the lower 31
# bits here too: one id per control in every format that numbers them, fixed before any CLAP
# session saved one.
set(KAVER_CLAP_WRAPPER_DIR "${CMAKE_BINARY_DIR}/clap_juce_wrapper")

function(kaver_patch_clap_wrapper)
    set(wrapper_file "${KAVER_CLAP_JUCE_DIR}/src/wrapper/clap-juce-wrapper.cpp")
    set(members_file "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ClapAudioPortConfigs.inl")
    file(READ "${wrapper_file}" wrapper_text)

    set(stubs_pattern "    uint32_t audioPortsConfigCount\\(\\) const noexcept override[ \t\r\n]*{[^{}]*}[ \t\r\n]*\
bool audioPortsGetConfig\\([^)]*\\) const noexcept override[ \t\r\n]*{[^{}]*}[ \t\r\n]*\
bool audioPortsSetConfig\\([^)]*\\) noexcept override { return false; }")
    # The stubs must be replaced exactly once (a match's own semicolons rule out counting matches).
    string(REGEX REPLACE "${stubs_pattern}" "#include \"${members_file}\"" wrapper_text "${wrapper_text}")
    string(REGEX MATCHALL "ClapAudioPortConfigs\\.inl" replaced "${wrapper_text}")
    list(LENGTH replaced count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "The CLAP wrapper (${wrapper_file}) no longer has the audio-ports-config "
                            "stubs that the mono change replaces; see third_party/patches/README.md")
    endif()

    set(port_layout "const auto busDefaultLayout = bus->getDefaultLayout();")
    string(FIND "${wrapper_text}" "${port_layout}" layout_at)
    if(layout_at EQUAL -1)
        message(FATAL_ERROR "The CLAP wrapper (${wrapper_file}) no longer reads a port's layout as the "
                            "mono change expects; see third_party/patches/README.md")
    endif()
    string(REPLACE "${port_layout}" "const auto busDefaultLayout = bus->getCurrentLayout();"
           wrapper_text "${wrapper_text}")

    set(id_hash "auto clapID = static_cast<uint32_t>(juceParamID.hashCode());")
    string(FIND "${wrapper_text}" "${id_hash}" id_at)
    if(id_at EQUAL -1)
        message(FATAL_ERROR "The CLAP wrapper (${wrapper_file}) no longer derives parameter ids as the "
                            "id change expects; see third_party/patches/README.md")
    endif()
    string(REPLACE "${id_hash}" "auto clapID = static_cast<uint32_t>(juceParamID.hashCode()) & 0x7fffffffu;"
           wrapper_text "${wrapper_text}")

    # Only rewritten when it changes, so a new configure run compiles nothing again.
    set(patched "${KAVER_CLAP_WRAPPER_DIR}/clap-juce-wrapper.cpp")
    file(WRITE "${patched}.new" "${wrapper_text}")
    file(COPY_FILE "${patched}.new" "${patched}" ONLY_IF_DIFFERENT)
    file(REMOVE "${patched}.new")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${wrapper_file}")
    set(KAVER_CLAP_WRAPPER_SOURCE "${patched}" PARENT_SCOPE)
endfunction()

kaver_patch_clap_wrapper()
