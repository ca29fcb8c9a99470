# kaver_add_plugin(<target> <juce_add_plugin arguments>...): one of our plug-ins, with the maker's
# identity, the settings both plug-ins share, the kit and the one JUCE library.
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
endfunction()
