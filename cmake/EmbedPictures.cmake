# Script mode: cmake -DTABLE=<table> -DNAMESPACE=<name> -DOUTPUT_DIR=<dir> -P EmbedPictures.cmake
# Writes <name>.h and <name>.cpp with two byte arrays per picture of the table: tempN, the PNG
# file the table names, drawn for the window's own pixels, and tempN_2x, the same picture at
# twice the width and height for screens of twice the density (the file name@2x.png); and the
# picture by what it shows, both sizes together, named after its file (main_slider_bar.png:
# mainSliderBar).
get_filename_component(folder "${TABLE}" DIRECTORY)
file(RELATIVE_PATH table_name "${folder}/../.." "${TABLE}")
file(STRINGS "${TABLE}" lines REGEX "^temp[0-9]+[ \t]+[^ \t]+\\.png")

set(header "// Generated from ${table_name} by cmake/EmbedPictures.cmake: do not edit.\n")
string(APPEND header "// Each picture is a PNG file, decoded with juce::ImageCache::getFromMemory (tempN, tempNSize),\n")
string(APPEND header "// and the same picture drawn at twice the width and height (tempN_2x, tempN_2xSize) for a\n")
string(APPEND header "// window shown at a scale above 1.\n")
string(APPEND header "#pragma once\n\nnamespace ${NAMESPACE}\n{\n")
set(source "// Generated from ${table_name} by cmake/EmbedPictures.cmake: do not edit.\n")
string(APPEND source "#include \"${NAMESPACE}.h\"\n\nnamespace ${NAMESPACE}\n{\n")
set(entries "")

# CMake's regular expressions have no {n}: spell out twenty bytes for the line breaks.
string(REPEAT "0x[0-9a-f][0-9a-f]," 20 twenty_bytes)

# Declares the array <symbol> and <symbol>Size holding the bytes of <file>.
macro(embed_file symbol file)
    file(READ "${folder}/${file}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR bytes "${digits} / 2")
    # Twenty bytes per line keeps the generated file readable in an editor.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes_text "${hex}")
    string(REGEX REPLACE "(${twenty_bytes})" "\\1\n    " bytes_text "${bytes_text}")
    string(APPEND header "extern const unsigned char ${symbol}[];\nextern const int ${symbol}Size;\n")
    string(APPEND source "const unsigned char ${symbol}[] = {\n    ${bytes_text}\n};\nconst int ${symbol}Size = ${bytes}; // ${file}\n\n")
endmacro()

# The file's name in lower camel case, the name the code gives the picture: main_slider_bar.png
# is mainSliderBar.
function(picture_name stem out)
    string(REPLACE "_" ";" words "${stem}")
    list(POP_FRONT words name)
    foreach(word IN LISTS words)
        string(SUBSTRING "${word}" 0 1 first)
        string(SUBSTRING "${word}" 1 -1 rest)
        string(TOUPPER "${first}" first)
        string(APPEND name "${first}${rest}")
    endforeach()
    set(${out} "${name}" PARENT_SCOPE)
endfunction()

set(named_header "")
set(named_source "")
foreach(line IN LISTS lines)
    string(REGEX MATCH "^(temp[0-9]+)[ \t]+([^ \t]+)\\.png[ \t]*(.*)$" unused "${line}")
    set(name "${CMAKE_MATCH_1}")
    set(stem "${CMAKE_MATCH_2}")
    set(comment "${CMAKE_MATCH_3}")
    string(APPEND header "// ${stem}.png, ${stem}@2x.png: ${comment}\n")
    embed_file(${name} "${stem}.png")
    embed_file(${name}_2x "${stem}@2x.png")
    set(entry "{ \"${name}\", \"${stem}.png\", ${name}, ${name}Size, ${name}_2x, ${name}_2xSize }")
    string(APPEND entries "    ${entry},\n")
    picture_name("${stem}" named)
    string(APPEND named_header "// ${name}: ${comment}\nextern const Picture ${named};\n")
    string(APPEND named_source "const Picture ${named} ${entry};\n")
endforeach()

string(APPEND header "\n// A picture of the table: its name in the table, its file, and its bytes at both sizes.\n")
string(APPEND header "struct Picture\n{\n    const char* name;\n    const char* file;\n    const unsigned char* data;\n    int size;\n")
string(APPEND header "    const unsigned char* data2x;\n    int size2x;\n};\n\n")
string(APPEND header "// Each picture by what it shows, named after its file.\n${named_header}\n")
string(APPEND header "// Every picture of the table, in table order.\n")
string(APPEND header "extern const Picture allPictures[];\nextern const int numPictures;\n} // namespace ${NAMESPACE}\n")
string(APPEND source "${named_source}\n")
string(APPEND source "const Picture allPictures[] = {\n${entries}};\n\n")
string(APPEND source "const int numPictures = static_cast<int> (sizeof (allPictures) / sizeof (allPictures[0]));\n} // namespace ${NAMESPACE}\n")

file(MAKE_DIRECTORY "${OUTPUT_DIR}")
file(WRITE "${OUTPUT_DIR}/${NAMESPACE}.h.new" "${header}")
file(WRITE "${OUTPUT_DIR}/${NAMESPACE}.cpp.new" "${source}")
# Only touch the outputs when they change, so an unchanged table recompiles nothing.
file(COPY_FILE "${OUTPUT_DIR}/${NAMESPACE}.h.new" "${OUTPUT_DIR}/${NAMESPACE}.h" ONLY_IF_DIFFERENT)
file(COPY_FILE "${OUTPUT_DIR}/${NAMESPACE}.cpp.new" "${OUTPUT_DIR}/${NAMESPACE}.cpp" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT_DIR}/${NAMESPACE}.h.new" "${OUTPUT_DIR}/${NAMESPACE}.cpp.new")
