# AddressSanitizer for a whole build tree (tests of the plug-in binaries load them into an
# instrumented host, so the plug-ins and JUCE are instrumented too).
if(KAVER_SANITIZE_ADDRESS)
    add_compile_options(-fsanitize=address -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address)
endif()
