# Flags that every target of ours gets, and small helpers that apply them.

# Code that computes with long double must let the SIGFPE handler throw out
# of the faulting instruction, so every target is built for it.
add_compile_options(-fnon-call-exceptions)

if(CUBE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(cube_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
  if(CUBE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# cube_add_test(NAME name SOURCES ... LIBS ... [LABELS ...])
function(cube_add_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  cube_warnings(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
