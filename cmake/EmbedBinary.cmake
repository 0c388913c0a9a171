# cmake -DINPUT=file -DOUTPUT=file.cpp -DFUNCTION=name -P EmbedBinary.cmake
# Writes a C++ source whose function `name` returns the bytes of INPUT.

# Bytes per line of the generated array.
set(bytes_per_line 16)

file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
if(hex_length EQUAL 0)
  message(FATAL_ERROR "${INPUT} is empty; an embedded resource needs at least one byte")
endif()
math(EXPR byte_count "${hex_length} / 2")

string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," items "${hex}")
string(REPEAT "0x[0-9a-f][0-9a-f]," ${bytes_per_line} line_pattern)
string(REGEX REPLACE "(${line_pattern})" "\\1\n" items "${items}")

get_filename_component(input_name ${INPUT} NAME)
file(WRITE ${OUTPUT}.tmp
"// Generated from ${input_name} (${byte_count} bytes) at build time; do not edit.
#include <cstdint>
#include <span>

namespace {

constexpr std::uint8_t kBytes[] = {
${items}
};

}  // namespace

std::span<const std::uint8_t> ${FUNCTION}() { return kBytes; }
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
