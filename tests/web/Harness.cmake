# The core's GoogleTest suites compiled with emscripten and run under node (the build's
# emulator).
add_link_options(-sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1)
include(${CMAKE_CURRENT_LIST_DIR}/../GoogleTestFromSource.cmake)
