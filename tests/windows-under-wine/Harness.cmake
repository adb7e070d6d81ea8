# The Windows tests: GoogleTest built for mingw from Debian's sources, and a private wine
# session (tests/windows-under-wine/wine-session) that every test runs in through the cross build's
# emulator, started once before the first test of a run and stopped after the last.
include(${CMAKE_CURRENT_LIST_DIR}/../GoogleTestFromSource.cmake)

set(TOLVI_WINE_SESSION ${CMAKE_BINARY_DIR}/wine-session)
add_executable(wine_warmup ${CMAKE_CURRENT_LIST_DIR}/wine_warmup.cpp)
add_test(NAME wine_session_start COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine-session start
                                         ${TOLVI_WINE_SESSION} $<TARGET_FILE:wine_warmup>)
add_test(NAME wine_session_stop COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine-session stop
                                        ${TOLVI_WINE_SESSION})
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)

# A path as the Windows side of the session sees it (wine's Z: is the Unix root).
function(tolvi_wine_path var path)
  set(${var} "Z:${path}" PARENT_SCOPE)
endfunction()

# Any test that runs in the wine session (every tolvi_add_gtest test does). wine-run fails
# each of its programs that runs longer than the test's limit, naming the test and the
# program and printing their threads' stacks; ctest's timeout is only the backstop behind it.
function(tolvi_wine_test name)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine)
  tolvi_wine_limit(${name} 45)
endfunction()

# A wine test's limit in seconds, for a test that needs more than most.
function(tolvi_wine_limit name seconds)
  # The stacks take up to a minute more on a busy machine.
  math(EXPR backstop "${seconds} + 90")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${backstop}
                       ENVIRONMENT "TOLVI_WINE_TEST=${name};TOLVI_WINE_LIMIT=${seconds}")
endfunction()

# The program must run as one file: its import table names system DLLs only.
find_program(TOLVI_OBJDUMP NAMES x86_64-w64-mingw32-objdump REQUIRED)
function(tolvi_check_imports target)
  add_test(NAME imports_${target} COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check-imports
                                          ${TOLVI_OBJDUMP} $<TARGET_FILE:${target}>)
endfunction()
