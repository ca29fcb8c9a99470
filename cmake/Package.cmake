# `cpack --config build/CPackConfig.cmake` makes the Debian package of both plug-ins and the host
# tool: kaver-audio-plugins_<version>_<architecture>.deb, installing under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "kaver-audio-plugins")
set(CPACK_PACKAGE_VENDOR "KAVER-AUDIO")
set(CPACK_PACKAGE_CONTACT "KAVER-AUDIO <support@kaver-audio.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Vintrel and Halcory audio plug-ins (VST3, VST2, LV2)")
set(CPACK_PACKAGE_DESCRIPTION "\
Vintrel, a three-band loudness maximiser with a warmth equaliser (VST2, VST3, LV2),\n\
and Halcory, a voice-activated level rider for spoken word (VST2, VST3, LV2),\n\
for hosts that scan /usr/lib/vst3, /usr/lib/vst and /usr/lib/lv2; with\n\
kaver-host, which renders audio files through either plug-in.")
# Both plug-ins are CLAP plug-ins too (Vintrel.clap, Halcory.clap).
string(APPEND CPACK_PACKAGE_DESCRIPTION "\nBoth are CLAP plug-ins too, for hosts that scan /usr/lib/clap.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

# Only what we ship, whatever else a JUCE source tree built alongside would install.
set(CPACK_COMPONENTS_ALL plugins tools)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "sound")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.kaver-audio.com")
# The run-time dependencies are read off the installed binaries by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
