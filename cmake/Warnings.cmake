# Our own code builds without warnings; JUCE's module sources keep JUCE's own settings.
add_library(kaver_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(kaver_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wnon-virtual-dtor)
endif()

# The DSP engines are specified sample for sample: no fused multiply-adds or other contractions
# that would make the output depend on the compiler or the processor.
add_library(kaver_exact_math INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(kaver_exact_math INTERFACE -ffp-contract=off -fno-fast-math)
endif()
