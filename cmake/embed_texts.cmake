# Writes OUTPUT, a source file in which FUNCTION returns the names and contents of FILES.
string(REGEX MATCH "^(.*)::([^:]+)$" qualified ${FUNCTION})
set(space ${CMAKE_MATCH_1})
set(function ${CMAKE_MATCH_2})

list(LENGTH FILES count)
set(entries "")
foreach(file IN LISTS FILES)
    cmake_path(GET file STEM name)
    file(READ ${file} text)
    string(APPEND entries "        {\"${name}\", R\"embedded(${text})embedded\"},\n")
endforeach()

file(WRITE ${OUTPUT} "#include <array>
#include <span>

#include \"host_interface/objects/embedded_text.h\"

namespace ${space} {
std::span<const rt::EmbeddedText> ${function}() {
    static constexpr std::array<rt::EmbeddedText, ${count}> texts{{
${entries}    }};
    return texts;
}
}
")
