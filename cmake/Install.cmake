# Where `cmake --install` puts what we ship, under the prefix: the folders that Linux hosts scan
# for each plug-in format (/usr/lib/vst3, /usr/local/lib/lv2, ...), and bin for the host tool.
# The deliverables form two components: "plugins" and "tools".
set(KAVER_INSTALL_VST3_DIR "lib/vst3")
set(KAVER_INSTALL_VST_DIR "lib/vst")
set(KAVER_INSTALL_LV2_DIR "lib/lv2")

# kaver_install_plugin(<target>): installs every format that kaver_add_plugin made of <target>.
function(kaver_install_plugin target)
    foreach(format IN ITEMS VST3 VST LV2)
        if(NOT TARGET ${target}_${format})
            continue()
        endif()
        if(format STREQUAL "VST")
            # A VST2 plug-in on Linux is the shared object itself.
            install(TARGETS ${target}_${format}
                LIBRARY DESTINATION "${KAVER_INSTALL_${format}_DIR}" COMPONENT plugins)
        else()
            # A VST3 or LV2 bundle is a folder, copied whole.
            get_target_property(bundle ${target}_${format} JUCE_PLUGIN_ARTEFACT_FILE)
            install(DIRECTORY "$<GENEX_EVAL:${bundle}>"
                DESTINATION "${KAVER_INSTALL_${format}_DIR}" COMPONENT plugins
                USE_SOURCE_PERMISSIONS)
        endif()
    endforeach()
endfunction()
