# GoogleTest built from Debian's sources, for the builds that cannot use the system's
# library (the browser edition's and the Windows one): no gmock, nothing installed, and no
# threads (none under node; Win32's own threads and locks under mingw, where winpthreads
# would only add a DLL).
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
