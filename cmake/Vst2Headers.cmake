# JUCE's VST2 client and VST2 hosting include <pluginterfaces/vst2.x/...>. Our forwarding headers
# in shared/platform/vst2 provide those names on top of Debian's fst-dev.
find_path(FST_INCLUDE_DIR pluginterfaces/fst/fst.h REQUIRED)

set(KAVER_VST2_HEADERS_DIR "${CMAKE_SOURCE_DIR}/shared/platform/vst2")
juce_set_vst2_sdk_path("${KAVER_VST2_HEADERS_DIR}")
target_include_directories(juce_vst2_sdk INTERFACE "${FST_INCLUDE_DIR}")
# fst marks what its authors have yet to document with #warning; those notes are not ours to act on.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(juce_vst2_sdk INTERFACE -Wno-cpp)
endif()
target_link_libraries(juce_library PUBLIC juce_vst2_sdk)
