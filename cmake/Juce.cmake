# JUCE 8.0.11, kept unmodified in third_party/JUCE (see third_party/README.md): the one framework of
# every build tree. Only its modules and CMake support are used; its own targets (juceaide aside)
# are built only when something of ours links them.
add_subdirectory("${PROJECT_SOURCE_DIR}/third_party/JUCE" "${CMAKE_BINARY_DIR}/juce" EXCLUDE_FROM_ALL)

# A plug-in's shared code links juce_audio_plugin_client, whose module dependencies would compile
# every JUCE module again into each plug-in: juce_library below holds them once for all.
get_target_property(plugin_client_links juce_audio_plugin_client INTERFACE_LINK_LIBRARIES)
list(REMOVE_ITEM plugin_client_links juce_audio_processors)
set_target_properties(juce_audio_plugin_client PROPERTIES INTERFACE_LINK_LIBRARIES "${plugin_client_links}")

# Every JUCE module is compiled once, here, and linked into both plug-ins, the host tool, the
# tests and the benchmarks. The configuration below is therefore the one for all of them: it
# exports its definitions and include paths so that every target sees the same class layouts.
add_library(juce_library STATIC)
target_link_libraries(juce_library
    PRIVATE
        juce::juce_audio_processors
        juce::juce_audio_formats
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags)

target_compile_definitions(juce_library PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=1
    JUCE_LOAD_CURL_SYMBOLS_LAZILY=0
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_VST=1
    JUCE_PLUGINHOST_LADSPA=0
    JUCE_PLUGINHOST_LV2=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

# The VST2 hosting would otherwise narrate every load on stderr.
target_compile_definitions(juce_library PRIVATE VST_LOGGING=0)
# The VST3 SDK's reader of VST2 banks spells its chunk identifiers as multi-character constants.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(juce_library PRIVATE -Wno-multichar)
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    target_link_libraries(juce_library PUBLIC juce::pkgconfig_JUCE_CURL_LINUX_DEPS)
endif()

# Re-export what the modules gave the library privately, without compiling their sources again.
target_compile_definitions(juce_library INTERFACE
    $<TARGET_PROPERTY:juce_library,COMPILE_DEFINITIONS>)
# JUCE's headers count as system headers where our code includes them: our warnings are for our code.
target_include_directories(juce_library SYSTEM INTERFACE
    $<TARGET_PROPERTY:juce_library,INCLUDE_DIRECTORIES>)

# Plug-ins are shared objects that keep their JUCE to themselves.
set_target_properties(juce_library PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    VISIBILITY_INLINES_HIDDEN ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)
