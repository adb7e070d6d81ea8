# The core's GoogleTest suites compiled with emscripten and run under node (the build's
# emulator); GoogleTest itself built from Debian's sources, without threads.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_link_options(-sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
