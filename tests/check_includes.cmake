# Fails when SOURCE, compiled with COMPILER and FLAGS, includes the program's
# input/output layer, its exception type or the C library's file functions.
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
execute_process(
  COMMAND ${COMPILER} ${flags} -std=c++17 -H -fsyntax-only -I ${INCLUDE_DIR}
          ${SOURCE}
  RESULT_VARIABLE status
  ERROR_VARIABLE headers)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SOURCE} does not compile:\n${headers}")
endif()
string(REGEX MATCHALL "[^\n]*(text_io\\.h|failure\\.h|cstdio|stdio\\.h)\n"
  forbidden "${headers}")
if(forbidden)
  message(FATAL_ERROR "${SOURCE} includes I/O headers:\n${forbidden}")
endif()
string(REGEX MATCHALL "[^\n]*\n" all "${headers}")
list(LENGTH all count)
message(STATUS "${SOURCE}: ${count} headers, none of them for I/O")
