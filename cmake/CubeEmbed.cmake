# cube_embed_binary(INPUT file OUTPUT file.cpp FUNCTION name [DEPENDS ...])
# At build time, turns INPUT into a C++ source that defines
#   std::span<const std::uint8_t> name();
# over a constexpr byte array, so that the bytes are linked into the program.
set(CUBE_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedBinary.cmake)

function(cube_embed_binary)
  cmake_parse_arguments(ARG "" "INPUT;OUTPUT;FUNCTION" "DEPENDS" ${ARGN})
  if(NOT ARG_INPUT OR NOT ARG_OUTPUT OR NOT ARG_FUNCTION)
    message(FATAL_ERROR "cube_embed_binary needs INPUT, OUTPUT and FUNCTION")
  endif()
  get_filename_component(input_name ${ARG_INPUT} NAME)
  add_custom_command(
    OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${ARG_INPUT} -DOUTPUT=${ARG_OUTPUT} -DFUNCTION=${ARG_FUNCTION}
            -P ${CUBE_EMBED_SCRIPT}
    DEPENDS ${ARG_INPUT} ${CUBE_EMBED_SCRIPT} ${ARG_DEPENDS}
    COMMENT "Embedding ${input_name}"
    VERBATIM)
endfunction()
