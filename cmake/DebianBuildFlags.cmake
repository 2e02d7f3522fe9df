# The program is built the way Debian builds its own packages: with the flags
# dpkg-buildflags gives when every hardening feature is asked for (fortified
# C library calls, the strong stack protector, format checks, read-only
# relocations bound at start-up). The optional builds that instrument the
# code (sanitizers, fuzzing) keep to their own flags. VORQ_HARDENING says
# which it is, for the tests of the package: hardened or plain.
find_program(VORQ_DPKG_BUILDFLAGS dpkg-buildflags)
set(VORQ_HARDENING plain)
if(VORQ_DPKG_BUILDFLAGS AND NOT VORQ_SANITIZE AND NOT VORQ_FUZZ)
  set(VORQ_HARDENING hardened)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${VORQ_DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE VORQ_DEBIAN_${kind}
      OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  string(APPEND CMAKE_CXX_FLAGS " ${VORQ_DEBIAN_CPPFLAGS} ${VORQ_DEBIAN_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${VORQ_DEBIAN_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${VORQ_DEBIAN_LDFLAGS}")
endif()
