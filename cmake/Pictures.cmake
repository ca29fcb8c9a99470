# kaver_add_pictures(<target> TABLE <file> NAMESPACE <name>)
#
# Compiles the PNG files that a picture table lists into <target> as byte arrays named as the
# table says (temp1, temp2, ...), with <name>.h declaring them inside namespace <name>. A table
# line reads `tempN  file.png  what the picture shows`; the files lie next to the table, each
# with its twice-as-large version `file@2x.png` beside it (tempN_2x). The source is generated
# at build time, so an edited picture is re-embedded on the next build.
include_guard(DIRECTORY)

set(KAVER_EMBED_PICTURES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EmbedPictures.cmake")

function(kaver_add_pictures target)
    cmake_parse_arguments(ARG "" "TABLE;NAMESPACE" "" ${ARGN})
    get_filename_component(table "${ARG_TABLE}" ABSOLUTE)
    get_filename_component(folder "${table}" DIRECTORY)

    file(STRINGS "${table}" lines REGEX "^temp[0-9]+[ \t]+[^ \t]+\\.png")
    set(pictures)
    foreach(line IN LISTS lines)
        string(REGEX MATCH "^temp[0-9]+[ \t]+([^ \t]+)\\.png" unused "${line}")
        foreach(file IN ITEMS "${CMAKE_MATCH_1}.png" "${CMAKE_MATCH_1}@2x.png")
            if(NOT EXISTS "${folder}/${file}")
                message(FATAL_ERROR "${table} lists a picture whose file ${file} is missing: art/draw_all draws it")
            endif()
            list(APPEND pictures "${folder}/${file}")
        endforeach()
    endforeach()

    set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated")
    set(header "${generated}/${ARG_NAMESPACE}.h")
    set(source "${generated}/${ARG_NAMESPACE}.cpp")
    add_custom_command(
        OUTPUT "${header}" "${source}"
        COMMAND "${CMAKE_COMMAND}" -DTABLE=${table} -DNAMESPACE=${ARG_NAMESPACE} -DOUTPUT_DIR=${generated}
                -P "${KAVER_EMBED_PICTURES_SCRIPT}"
        DEPENDS "${table}" ${pictures} "${KAVER_EMBED_PICTURES_SCRIPT}"
        COMMENT "Embedding the pictures of ${ARG_NAMESPACE}"
        VERBATIM)

    target_sources(${target} PRIVATE "${source}" "${header}")
    target_include_directories(${target} PUBLIC "${generated}")
    # A new line in the table means new files to depend on: configure again.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
endfunction()
