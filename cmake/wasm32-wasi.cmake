# Cross-build for WebAssembly (WASI command modules) with Debian's clang,
# lld, wasi-libc and wasm32 libc++; the programs are run under Node.js by
# the project's runner, cmake/wasi-run.mjs. Only the wasm32 headers reach
# the compiler: the host's /usr/include is taken off its search path.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(cpstab_wasi_include /usr/include/wasm32-wasi)
set(CMAKE_C_FLAGS_INIT "-nostdlibinc -isystem ${cpstab_wasi_include}")
# WebAssembly without its exception-handling proposal has no exceptions.
set(CMAKE_CXX_FLAGS_INIT
  "-nostdlibinc -isystem ${cpstab_wasi_include}/c++/v1 -isystem ${cpstab_wasi_include} -fno-exceptions")
set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi ${cpstab_wasi_include})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(CPSTAB_NODE node REQUIRED)
# Node 20's V8 aborts now and then at the end of a run whose module memory
# grew past 32 MiB (the reader's tests of huge lines) while it marks
# concurrently; a collector on the main thread does not.
set(CMAKE_CROSSCOMPILING_EMULATOR
  ${CPSTAB_NODE} --single-threaded-gc ${CMAKE_CURRENT_LIST_DIR}/wasi-run.mjs)
