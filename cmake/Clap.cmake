# The CLAP format: the CLAP headers, the helpers and the JUCE wrapper of clap-juce-extensions, kept
# unmodified in third_party/ (see third_party/README.md). Their own CMake files would install the
# headers with our package and build their examples, so the few targets the wrapper's helper
# function links are declared here, under the names it expects.
set(KAVER_CLAP_DIR "${PROJECT_SOURCE_DIR}/third_party/clap")
set(KAVER_CLAP_HELPERS_DIR "${PROJECT_SOURCE_DIR}/third_party/clap-helpers")
set(KAVER_CLAP_JUCE_DIR "${PROJECT_SOURCE_DIR}/third_party/clap-juce-extensions")

# The C API: headers only. kaver-host includes them to host CLAP plug-ins.
add_library(clap-core INTERFACE)
target_include_directories(clap-core SYSTEM INTERFACE "${KAVER_CLAP_DIR}/include")

add_library(clap-helpers INTERFACE)
target_include_directories(clap-helpers SYSTEM INTERFACE "${KAVER_CLAP_HELPERS_DIR}/include")
target_link_libraries(clap-helpers INTERFACE clap-core)

# The small part of the extensions every plug-in's shared code links, compiled once.
add_library(clap_juce_extensions STATIC "${KAVER_CLAP_JUCE_DIR}/src/extensions/clap-juce-extensions.cpp")
target_include_directories(clap_juce_extensions SYSTEM PUBLIC "${KAVER_CLAP_JUCE_DIR}/include")
target_compile_definitions(clap_juce_extensions PUBLIC HAS_CLAP_JUCE_EXTENSIONS=1)
target_link_libraries(clap_juce_extensions PUBLIC clap-core clap-helpers)
set_target_properties(clap_juce_extensions PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    VISIBILITY_INLINES_HIDDEN ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden)

# The wrapper itself, compiled into each plug-in's .clap. The source is the build tree's copy that
# third_party/patches/ClapWrapper.cmake makes: mono as well as stereo, the VST3's parameter ids.
add_library(clap_juce_sources INTERFACE)
set_property(TARGET clap_juce_sources PROPERTY CXX_STANDARD ${CMAKE_CXX_STANDARD})
target_include_directories(clap_juce_sources SYSTEM INTERFACE "${KAVER_CLAP_JUCE_DIR}/include")
include("${PROJECT_SOURCE_DIR}/third_party/patches/ClapWrapper.cmake")
target_sources(clap_juce_sources INTERFACE "${KAVER_CLAP_WRAPPER_SOURCE}")

include("${KAVER_CLAP_JUCE_DIR}/cmake/ClapTargetHelpers.cmake")  # clap_juce_extensions_plugin
