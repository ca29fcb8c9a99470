# kaver_add_plugin(<target> <juce_add_plugin arguments>...): one of our plug-ins, with the maker's
# identity, the settings both plug-ins share, the kit and the one JUCE library.
set(KAVER_EXPORT_MAPS_DIR "${CMAKE_CURRENT_LIST_DIR}/exports")

# LV2 hosts save a plug-in's URI in their sessions, so it is written out here once and for all
# (the maker's web origin, then the plug-in's name in lower case) and never follows a build setting.
set(KAVER_LV2_URI_BASE "https://www.kaver-audio.com/plugins")

function(kaver_add_plugin target)
    string(TOLOWER "${target}" lowerCaseName)
    set(lv2Uri "${KAVER_LV2_URI_BASE}/${lowerCaseName}")
    juce_add_plugin(${target}
        COMPANY_NAME "KAVER-AUDIO"
        COMPANY_WEBSITE "https://www.kaver-audio.com"
        COMPANY_EMAIL "support@kaver-audio.com"
        PLUGIN_MANUFACTURER_CODE Manu
        IS_SYNTH FALSE
        NEEDS_MIDI_INPUT FALSE
        NEEDS_MIDI_OUTPUT FALSE
        IS_MIDI_EFFECT FALSE
        EDITOR_WANTS_KEYBOARD_FOCUS FALSE
        COPY_PLUGIN_AFTER_BUILD FALSE
        LV2URI "${lv2Uri}"
        ${ARGN})

    # Debian's JUCE puts in the plug-in's bare name before it reads the URI given above, so the
    # LV2 client is handed the URI directly. JUCE writes the maker's e-mail address into the
    # description as a bare IRI, which hosts read as a file beside the bundle: it gets its mailto.
    if(TARGET ${target}_LV2)
        target_compile_definitions(${target}_LV2 PRIVATE "JucePlugin_LV2URI=\"${lv2Uri}\"")
        add_custom_command(TARGET ${target}_LV2 POST_BUILD
            COMMAND sed -i "s|foaf:mbox <\\([^:>]*\\)>|foaf:mbox <mailto:\\1>|" "$<TARGET_FILE_DIR:${target}_LV2>/dsp.ttl"
            VERBATIM)
    endif()

    # Each VST3 takes the class identifiers its VST2 identity gives and keeps its state in the VST2
    # bank layout, so a host can swap it in for the VST2 plug-in and open old sessions.
    # Its parameters keep the VST3 identifiers both VST3s have always had (hashes of "dbMain" and
    # the rest), so that automation in VST3 sessions stays bound; JUCE 8 asks to be told so.
    target_compile_definitions(${target} PUBLIC
        JUCE_VST3_CAN_REPLACE_VST2=1
        JUCE_IGNORE_VST3_MISMATCHED_PARAMETER_ID_WARNING=1)

    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target}
        PUBLIC
            kaver_shared
            juce_library
        PRIVATE
            kaver_warnings
            kaver_exact_math)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)

    # Hosts on Linux look for the plug-in's own name: Halcory.so, not libHalcory.so.
    foreach(format IN ITEMS VST LV2)
        if(TARGET ${target}_${format})
            set_target_properties(${target}_${format} PROPERTIES PREFIX "")
        endif()
    endforeach()

    # Each module exports its entry points and nothing else, so that no symbol of ours (nor a
    # template instantiated with JUCE's types) meets the host's or another plug-in's.
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        foreach(format IN ITEMS VST3 VST LV2)
            if(TARGET ${target}_${format})
                set(map "${KAVER_EXPORT_MAPS_DIR}/${format}.map")
                target_link_options(${target}_${format} PRIVATE "-Wl,--version-script=${map}"
                                                                ${KAVER_PLUGIN_FUZZ_LINK_OPTIONS})
                set_property(TARGET ${target}_${format} APPEND PROPERTY LINK_DEPENDS "${map}")
            endif()
        endforeach()
    endif()

    kaver_install_plugin(${target})
endfunction()

# kaver_add_clap(<target> FEATURES <feature>...): the same plug-in as a CLAP, <target>_CLAP, through
# clap-juce-extensions' wrapper around the shared code kaver_add_plugin made. Hosts keep the CLAP id
# in their sessions, so it is written out once and for all: com.kaver-audio.<name in lower case>.
function(kaver_add_clap target)
    cmake_parse_arguments(CLAP "" "" "FEATURES" ${ARGN})
    string(TOLOWER "${target}" lowerCaseName)
    clap_juce_extensions_plugin(TARGET ${target}
        CLAP_ID "com.kaver-audio.${lowerCaseName}"
        CLAP_FEATURES ${CLAP_FEATURES}
        CLAP_MANUAL_URL "https://www.kaver-audio.com"
        CLAP_SUPPORT_URL "https://www.kaver-audio.com")

    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        set(map "${KAVER_EXPORT_MAPS_DIR}/CLAP.map")
        target_link_options(${target}_CLAP PRIVATE "-Wl,--version-script=${map}" ${KAVER_PLUGIN_FUZZ_LINK_OPTIONS})
        set_property(TARGET ${target}_CLAP APPEND PROPERTY LINK_DEPENDS "${map}")
    endif()
    install(TARGETS ${target}_CLAP LIBRARY DESTINATION "${KAVER_INSTALL_CLAP_DIR}" COMPONENT plugins)
endfunction()
