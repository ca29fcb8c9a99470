# kaver_add_window_positions(<target> DESCRIPTION <file.json> HEADER <name.h> NAMESPACE <name>)
#
# Generates <name.h> from the window description that the art program also reads
# (art/kaverart/<plug-in>/window.json, one entry per line, "name": [numbers]), so the editor and
# the pictures take every position from one file. An entry of one number is an int, of two a
# juce::Point<int> (x, y), of four a juce::Rectangle<int> (x, y, width, height). The header is
# generated at build time, so an edited description is compiled in on the next build.
include_guard(DIRECTORY)

set(KAVER_GENERATE_WINDOW_POSITIONS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/GenerateWindowPositions.cmake")

function(kaver_add_window_positions target)
    cmake_parse_arguments(ARG "" "DESCRIPTION;HEADER;NAMESPACE" "" ${ARGN})
    get_filename_component(description "${ARG_DESCRIPTION}" ABSOLUTE)
    set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated")
    set(header "${generated}/${ARG_HEADER}")
    add_custom_command(
        OUTPUT "${header}"
        COMMAND "${CMAKE_COMMAND}" -DDESCRIPTION=${description} -DNAMESPACE=${ARG_NAMESPACE} -DHEADER=${header}
                -DSOURCE_ROOT=${PROJECT_SOURCE_DIR} -P "${KAVER_GENERATE_WINDOW_POSITIONS_SCRIPT}"
        DEPENDS "${description}" "${KAVER_GENERATE_WINDOW_POSITIONS_SCRIPT}"
        COMMENT "Generating ${ARG_HEADER} from the window description"
        VERBATIM)
    # A custom command feeds only targets of its own folder: the plug-in's target, made elsewhere,
    # waits for it through a target of this folder.
    add_custom_target(${target}_window_positions DEPENDS "${header}")
    add_dependencies(${target} ${target}_window_positions)
    target_include_directories(${target} PUBLIC "${generated}")
endfunction()
