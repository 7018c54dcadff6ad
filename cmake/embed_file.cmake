# Writes OUTPUT, a source file in which FUNCTION returns the bytes of FILE.
string(REGEX MATCH "^(.*)::([^:]+)$" qualified ${FUNCTION})
set(space ${CMAKE_MATCH_1})
set(function ${CMAKE_MATCH_2})

file(READ ${FILE} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
       bytes "${bytes}")

file(WRITE ${OUTPUT} "#include <span>

namespace ${space} {
std::span<const unsigned char> ${function}() {
    static constexpr unsigned char bytes[] = {
${bytes}};
    return bytes;
}
}
")
