# Where `cmake --install` puts what we ship, under the prefix: the folders that Linux hosts scan
# for each plug-in format (/usr/lib/vst3, /usr/local/lib/lv2, ...), and bin for the host tool.
# The deliverables form two components: "plugins" (with the licences) and "tools".
set(KAVER_INSTALL_VST3_DIR "lib/vst3")
set(KAVER_INSTALL_VST_DIR "lib/vst")
set(KAVER_INSTALL_LV2_DIR "lib/lv2")
set(KAVER_INSTALL_CLAP_DIR "lib/clap")

# kaver_install_plugin(<target>): installs every format that kaver_add_plugin made of <target>.
# Binaries go through install(TARGETS), so that packaging strips them all alike.
function(kaver_install_plugin target)
    get_target_property(productName ${target} JUCE_PRODUCT_NAME)
    set(binaryDir_VST "${KAVER_INSTALL_VST_DIR}")
    set(binaryDir_VST3 "${KAVER_INSTALL_VST3_DIR}/${productName}.vst3/Contents/${JUCE_TARGET_ARCHITECTURE}-linux")
    set(binaryDir_LV2 "${KAVER_INSTALL_LV2_DIR}/${productName}.lv2")

    foreach(format IN ITEMS VST3 VST LV2)
        if(TARGET ${target}_${format})
            install(TARGETS ${target}_${format} LIBRARY DESTINATION "${binaryDir_${format}}" COMPONENT plugins)
        endif()
    endforeach()

    # An LV2 bundle also holds the descriptions written beside its binary after the build.
    if(TARGET ${target}_LV2)
        install(DIRECTORY "$<TARGET_FILE_DIR:${target}_LV2>/" DESTINATION "${binaryDir_LV2}" COMPONENT plugins
            FILES_MATCHING PATTERN "*.ttl")
    endif()
endfunction()

# The licences of what the binaries contain, where Debian keeps a package's copyright file.
install(FILES "${PROJECT_SOURCE_DIR}/cmake/package/copyright"
        DESTINATION "share/doc/kaver-audio-plugins" COMPONENT plugins)
