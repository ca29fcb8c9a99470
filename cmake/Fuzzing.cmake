# KAVER_FUZZ: a Clang tree for the libFuzzer targets in fuzz/, configured as RelWithDebInfo. Every
# object, JUCE and the plug-in binaries included, carries AddressSanitizer and libFuzzer's coverage,
# so the fuzzers steer by what runs inside JUCE and inside the plug-ins they load. -O1 (JUCE adds
# -O3 to Release only) keeps the instrumented JUCE compile short; line tables name the places.
set(KAVER_PLUGIN_FUZZ_LINK_OPTIONS "")

if(KAVER_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "KAVER_FUZZ needs Clang: -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++")
    endif()
    if(KAVER_SANITIZE_ADDRESS)
        message(FATAL_ERROR "KAVER_FUZZ brings its own AddressSanitizer: leave KAVER_SANITIZE_ADDRESS off")
    endif()

    add_compile_options(-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address)
    set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -gline-tables-only -DNDEBUG")

    # Clang links the sanitizer runtime into executables and exports it from there: a plug-in takes
    # it from the process that loads it, so its sanitizer symbols stay undefined when it is linked.
    set(KAVER_PLUGIN_FUZZ_LINK_OPTIONS -Wl,-z,undefs)
endif()
