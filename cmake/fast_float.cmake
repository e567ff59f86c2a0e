# fast_float reads the reals of the data file. It is header-only and the same
# for every target, so where its CMake package cannot be found (a cross build,
# whose find root holds the target's libraries only), the host's headers are
# used: copied alone into the build tree, so that no other header of the host
# reaches the cross compiler's include path.
find_package(FastFloat CONFIG QUIET)
if(TARGET FastFloat::fast_float)
  return()
endif()

# A target without a platform of CMake's (WebAssembly) searches no system
# folder by itself: the usual ones are named.
find_path(CPSTAB_FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h
  PATHS /usr/include /usr/local/include /opt/homebrew/include
  NO_CMAKE_FIND_ROOT_PATH
  DOC "The directory that holds fast_float/fast_float.h")
if(NOT CPSTAB_FAST_FLOAT_INCLUDE_DIR)
  message(FATAL_ERROR
    "cpstab needs the fast_float library: install libfast-float-dev (Debian, "
    "Ubuntu) or fast_float (Homebrew, vcpkg, Conan), or set "
    "CPSTAB_FAST_FLOAT_INCLUDE_DIR to the directory holding "
    "fast_float/fast_float.h")
endif()
set(copy "${PROJECT_BINARY_DIR}/fast_float-headers")
file(COPY "${CPSTAB_FAST_FLOAT_INCLUDE_DIR}/fast_float" DESTINATION "${copy}")
add_library(FastFloat::fast_float INTERFACE IMPORTED)
target_include_directories(FastFloat::fast_float INTERFACE "${copy}")
message(STATUS "fast_float: the headers of ${CPSTAB_FAST_FLOAT_INCLUDE_DIR}")
