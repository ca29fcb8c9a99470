# Script mode: cmake -DDESCRIPTION=<file.json> -DNAMESPACE=<name> -DHEADER=<file.h>
#              -DSOURCE_ROOT=<dir> -P GenerateWindowPositions.cmake
# Writes the window description's entries as constants of namespace <name> (see WindowPositions.cmake),
# and all of them by name, by which a test compares what was compiled with the file.
file(READ "${DESCRIPTION}" description)
file(RELATIVE_PATH description_name "${SOURCE_ROOT}" "${DESCRIPTION}")

set(text "// Generated from ${description_name} by cmake/GenerateWindowPositions.cmake: do not edit.\n")
string(APPEND text "// Window pixels: an int, a point (x, y) or an area (x, y, width, height).\n")
string(APPEND text "#pragma once\n\n#include <juce_graphics/juce_graphics.h>\n\nnamespace ${NAMESPACE}\n{\n")
set(entries "")

string(JSON count LENGTH "${description}")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    string(JSON name MEMBER "${description}" ${index})
    string(JSON length LENGTH "${description}" "${name}")
    set(numbers "")
    math(EXPR last_number "${length} - 1")
    foreach(n RANGE ${last_number})
        string(JSON number GET "${description}" "${name}" ${n})
        if(NOT number MATCHES "^-?[0-9]+$")
            message(FATAL_ERROR "${description_name}: ${name} holds ${number}, not a whole number of pixels")
        endif()
        list(APPEND numbers "${number}")
    endforeach()
    list(JOIN numbers ", " listed)
    if(length EQUAL 1)
        string(APPEND text "constexpr int ${name} = ${listed};\n")
    elseif(length EQUAL 2)
        string(APPEND text "constexpr juce::Point<int> ${name} { ${listed} };\n")
    elseif(length EQUAL 4)
        string(APPEND text "inline const juce::Rectangle<int> ${name} { ${listed} };\n")
    else()
        message(FATAL_ERROR "${description_name}: ${name} holds ${length} numbers; one, two (x, y) or four (x, y, width, height) are meant")
    endif()
    string(APPEND entries "    { \"${name}\", ${length}, { ${listed} } },\n")
endforeach()

string(APPEND text "\n// Every entry, in the order of their names.\n")
string(APPEND text "struct Entry\n{\n    const char* name;\n    int count;\n    int numbers[4];\n};\n")
string(APPEND text "inline constexpr Entry entries[] {\n${entries}};\n} // namespace ${NAMESPACE}\n")

file(WRITE "${HEADER}.new" "${text}")
# Only touch the header when it changes, so an unchanged description recompiles nothing.
file(COPY_FILE "${HEADER}.new" "${HEADER}" ONLY_IF_DIFFERENT)
file(REMOVE "${HEADER}.new")
