# The page kept in the repository must be the one just built, byte for byte.
#
# usage: cmake -DKEPT=FILE -DBUILT=FILE -P check_kept_page.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${KEPT}" "${BUILT}"
  RESULT_VARIABLE different)
if(different)
  message(FATAL_ERROR "${KEPT} is not the page built, ${BUILT}: copy the "
    "built page over it and commit it with the change that made it")
endif()
