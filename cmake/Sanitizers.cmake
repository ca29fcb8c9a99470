# Sanitizers for a whole build tree: the tests load the built plug-ins into an instrumented host,
# so the plug-ins and JUCE are instrumented too.
#   KAVER_SANITIZE_ADDRESS: AddressSanitizer and UndefinedBehaviorSanitizer; undefined behaviour
#                           stops the program, so a finding fails the test that met it.
#   KAVER_SANITIZE_THREAD:  ThreadSanitizer.
if(KAVER_SANITIZE_ADDRESS AND KAVER_SANITIZE_THREAD)
    message(FATAL_ERROR "AddressSanitizer and ThreadSanitizer cannot share a build tree")
endif()

if(KAVER_SANITIZE_ADDRESS)
    set(KAVER_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined)
elseif(KAVER_SANITIZE_THREAD)
    set(KAVER_SANITIZER_FLAGS -fsanitize=thread)
endif()

if(KAVER_SANITIZER_FLAGS)
    set(KAVER_SANITIZED ON)
    add_compile_options(${KAVER_SANITIZER_FLAGS} -fno-omit-frame-pointer)
    add_link_options(${KAVER_SANITIZER_FLAGS})
    # Sanitizer trees are configured as RelWithDebInfo, which JUCE leaves alone (it adds -O3 to
    # Release): -O1 keeps the instrumented JUCE compile short, and line tables name the places.
    set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
endif()
