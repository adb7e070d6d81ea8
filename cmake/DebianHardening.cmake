# The hardening every Debian package gets, for the builds that are not for debugging or
# fuzzing: the flags of dpkg-buildflags with hardening=+all, and the stack clash and
# control-flow protection that Debian 13 adds to them. Its -O2 and debug info stay out (the
# build type sets those), and with them the build folder's path, so that a build gives the
# same bytes in any folder.
find_program(TOLVI_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT TOLVI_DPKG_BUILDFLAGS)
  message(STATUS "No dpkg-buildflags: the program is built without Debian's hardening")
  return()
endif()
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${TOLVI_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g|-O[0-9s]?|-ffile-prefix-map=.*)$")
  set(tolvi_${kind} ${flags})
endforeach()
set(hardened "$<CONFIG:Release,MinSizeRel>")
add_compile_options("$<${hardened}:${tolvi_CPPFLAGS};${tolvi_CXXFLAGS}>"
                    "$<${hardened}:-fstack-clash-protection;-fcf-protection>")
# The linker marks a program as built for control-flow protection only when all its objects
# are; Debian's C start files (crt1.o, crti.o) are not marked, though they have no indirect
# jumps and keep calls and returns paired, so the mark is set for the program as a whole.
add_link_options("$<${hardened}:${tolvi_LDFLAGS};-Wl,-z,ibt;-Wl,-z,shstk>")
