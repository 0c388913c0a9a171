# Refuses, at configure time, a compiler or flags under which the program's
# floating-point faults cannot become C++ exceptions: its SIGFPE handler
# throws, which unwinds only where g++ has marked floating-point
# instructions as able to throw (-fnon-call-exceptions with trapping math).
# -ffast-math, -Ofast and -fno-trapping-math break that; so would another
# compiler. A probe built with the flags every target gets must see an
# overflow arrive as the exception, with its function's destructor run once.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 12)
  message(FATAL_ERROR
    "This program needs g++ 12 or later (found ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION}): "
    "its floating-point faults are C++ exceptions thrown from a signal handler, "
    "which relies on g++'s -fnon-call-exceptions")
endif()

string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
string(JOIN " " probe_flags ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}} ${CUBE_COMPILE_OPTIONS})
# The build's own -fnon-call-exceptions comes later on the command line and
# wins, but a flag that asks for the opposite is a mistake to point out.
if(probe_flags MATCHES "-fno-non-call-exceptions")
  message(FATAL_ERROR "The compiler flags turn off -fnon-call-exceptions (${probe_flags}), "
    "which the floating-point fault handling needs: remove -fno-non-call-exceptions")
endif()

set(CMAKE_TRY_COMPILE_CONFIGURATION ${CMAKE_BUILD_TYPE})
set(probe_link_options)
if(CUBE_SANITIZE)
  set(probe_link_options -fsanitize=address,undefined)
endif()
# Run on every configure, so that changed flags are checked again.
unset(CUBE_FAULT_PROBE_EXIT CACHE)
try_run(CUBE_FAULT_PROBE_EXIT probe_compiled
  ${CMAKE_BINARY_DIR}/fault_probe
  ${CMAKE_CURRENT_LIST_DIR}/fault_probe.cpp
  COMPILE_DEFINITIONS ${CUBE_COMPILE_OPTIONS}
  LINK_OPTIONS ${probe_link_options}
  CXX_STANDARD 20
  COMPILE_OUTPUT_VARIABLE probe_compile_output
  RUN_OUTPUT_VARIABLE probe_run_output)

if(NOT probe_compiled)
  message(FATAL_ERROR
    "The compiler flags break the floating-point fault handling (${probe_flags}): "
    "remove -ffast-math, -Ofast, -fno-trapping-math or -fno-exceptions.\n${probe_compile_output}")
endif()
if(NOT CUBE_FAULT_PROBE_EXIT EQUAL 0)
  message(FATAL_ERROR
    "With these compiler flags a floating-point fault does not arrive as a C++ exception that runs "
    "the destructors of the faulting function (${probe_flags}; probe exit ${CUBE_FAULT_PROBE_EXIT}): "
    "remove -fno-trapping-math, -ffast-math or similar flags.\n${probe_run_output}")
endif()
message(STATUS "Floating-point faults become exceptions under ${probe_flags}")
