# A plain build, configured without the tests as the README's first command
# does, makes the three programs and not the proof that they compile without
# exceptions, which only the tests' builds need.
#
# usage: cmake -DSOURCE=DIR -DBINARY=DIR -DCOMPILER=PATH -DNINJA=PATH
#              -P check_plain_build.cmake
file(REMOVE_RECURSE "${BINARY}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE}" -B "${BINARY}" -G Ninja
          "-DCMAKE_MAKE_PROGRAM=${NINJA}" "-DCMAKE_CXX_COMPILER=${COMPILER}"
  OUTPUT_QUIET RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the plain build does not configure")
endif()
execute_process(COMMAND "${NINJA}" -C "${BINARY}" -t query all
  OUTPUT_VARIABLE all RESULT_VARIABLE queried)
if(NOT queried EQUAL 0)
  message(FATAL_ERROR "ninja cannot say what the plain build makes")
endif()
foreach(program cpstab cpstab-draw cpstab-sweep)
  if(NOT all MATCHES "\n    ${program}\n")
    message(FATAL_ERROR "the plain build does not make ${program}:\n${all}")
  endif()
endforeach()
if(all MATCHES "no_exceptions")
  message(FATAL_ERROR "the plain build makes the proof without exceptions:\n${all}")
endif()
file(REMOVE_RECURSE "${BINARY}")
