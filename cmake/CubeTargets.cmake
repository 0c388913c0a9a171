# Flags that every target of ours gets, and small helpers that apply them.

# Code that computes with long double must let the SIGFPE handler throw out
# of the faulting instruction, so every target is built for it.
set(CUBE_COMPILE_OPTIONS -fnon-call-exceptions)

if(CUBE_SANITIZE)
  list(APPEND CUBE_COMPILE_OPTIONS -fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
add_compile_options(${CUBE_COMPILE_OPTIONS})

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

# cube_add_fuzz_target(NAME name SOURCES ... LIBS ...)
# A fuzz target defines LLVMFuzzerTestOneInput. In an ordinary build it links
# with a replay main that runs every file named on its command line, and a
# test replays its seed corpus fuzz/corpus/<name>.
#
# In the AFL build (CUBE_AFL=ON, compiler g++) every file is compiled with
# g++'s -fsanitize-coverage=trace-pc, whose callback (fuzz/afl_coverage.cpp)
# counts edges in AFL++'s map, and a target links with AFL++'s libFuzzer
# driver and runtime, which run it in persistent mode: one process serves
# many inputs, which matters where fork() is slow. AFL++'s own g++ routes
# do not serve: Debian's afl-g++-fast plugin refuses the installed g++ (its
# version check compares the exact compiler build); afl-g++ (afl-as) works
# but forks once per input, and its fork server clashes with the driver's
# runtime that -fsanitize=fuzzer links; clang cannot throw out of a signal
# handler at all.
if(CUBE_AFL)
  add_compile_options(-fsanitize-coverage=trace-pc)
  find_file(CUBE_AFL_DRIVER libAFLDriver.a PATHS /usr/lib/afl /usr/local/lib/afl REQUIRED)
  find_file(CUBE_AFL_RUNTIME afl-compiler-rt-64.o PATHS /usr/lib/afl /usr/local/lib/afl REQUIRED)
endif()

function(cube_add_fuzz_target)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  cube_warnings(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS})
  if(CUBE_AFL)
    target_sources(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/afl_coverage.cpp)
    target_link_libraries(${ARG_NAME} PRIVATE ${CUBE_AFL_DRIVER} ${CUBE_AFL_RUNTIME})
  else()
    target_sources(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    if(CUBE_BUILD_TESTS)
      add_test(NAME ${ARG_NAME}_replay
               COMMAND ${ARG_NAME} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${ARG_NAME})
      set_tests_properties(${ARG_NAME}_replay PROPERTIES LABELS fuzz)
    endif()
  endif()
endfunction()
