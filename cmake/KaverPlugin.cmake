# kaver_add_plugin(<target> <juce_add_plugin arguments>...): one of our plug-ins, with the maker's
# identity, the settings both plug-ins share, the kit and the one JUCE library.
set(KAVER_EXPORT_MAPS_DIR "${CMAKE_CURRENT_LIST_DIR}/exports")

function(kaver_add_plugin target)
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
        ${ARGN})

    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target}
        PUBLIC
            kaver_shared
            juce_library
        PRIVATE
            kaver_warnings
            kaver_exact_math)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)

    # VST2 hosts on Linux look for the plug-in's own name: Halcory.so, not libHalcory.so.
    if(TARGET ${target}_VST)
        set_target_properties(${target}_VST PROPERTIES PREFIX "")
    endif()

    # Each module exports its entry points and nothing else, so that no symbol of ours (nor a
    # template instantiated with JUCE's types) meets the host's or another plug-in's.
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        foreach(format IN ITEMS VST3 VST)
            if(TARGET ${target}_${format})
                set(map "${KAVER_EXPORT_MAPS_DIR}/${format}.map")
                target_link_options(${target}_${format} PRIVATE "-Wl,--version-script=${map}"
                                                                ${KAVER_PLUGIN_FUZZ_LINK_OPTIONS})
                set_property(TARGET ${target}_${format} APPEND PROPERTY LINK_DEPENDS "${map}")
            endif()
        endforeach()
    endif()
endfunction()
