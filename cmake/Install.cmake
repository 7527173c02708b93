# Installation and packages. Five components, one Debian package each:
#   runtime     the shared library (libNorvGPSSimPack.so.<major> and its real file)
#   dev         the public headers, the link-time symlink or static library, CMake package, .pc
#   engine      the scenario engine's shared library (libNorvGPSSimEngine.so.<major>)
#   engine-dev  its headers (include/norv/engine), link-time symlink or static library, its
#               CMake targets (found by the same find_package) and its .pc
#   cli         the norvgpssim program, its man page and its bash completion
#   python      the Python module norvgpssim and its pytest plugin (python3-norvgpssim)
include(CMakePackageConfigHelpers)

set(NORV_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/NorvGPSSim)

install(TARGETS NorvGPSSimPack EXPORT NorvGPSSimTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# Only include/norv is public; the headers of src/norv stay inside the library. The engine's
# headers (include/norv/engine) go with the engine's own package.
install(DIRECTORY include/norv DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev
  FILES_MATCHING PATTERN "*.h" PATTERN engine EXCLUDE)
install(EXPORT NorvGPSSimTargets NAMESPACE NorvGPSSim:: DESTINATION ${NORV_CMAKE_DIR}
  FILE NorvGPSSimTargets.cmake COMPONENT dev)

# The engine: its targets in a file of their own, which the package's config reads when the
# engine's -dev package has put it there, so the component's -dev package works alone.
set_target_properties(NorvGPSSimEngine PROPERTIES EXPORT_NAME Engine)
# The engine finds the component's library beside itself, wherever the tree is installed or
# moved to (a program's own run path does not reach the libraries its libraries need); in /usr
# the loader finds both without it.
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set_target_properties(NorvGPSSimEngine PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()
install(TARGETS NorvGPSSimEngine EXPORT NorvGPSSimEngineTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT engine NAMELINK_COMPONENT engine-dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT engine-dev
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/norv/engine DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/norv
  COMPONENT engine-dev FILES_MATCHING PATTERN "*.h")
install(EXPORT NorvGPSSimEngineTargets NAMESPACE NorvGPSSim:: DESTINATION ${NORV_CMAKE_DIR}
  FILE NorvGPSSimEngineTargets.cmake COMPONENT engine-dev)
configure_package_config_file(cmake/NorvGPSSimConfig.cmake.in
  ${CMAKE_BINARY_DIR}/NorvGPSSimConfig.cmake INSTALL_DESTINATION ${NORV_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/NorvGPSSimConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/NorvGPSSimConfig.cmake
              ${CMAKE_BINARY_DIR}/NorvGPSSimConfigVersion.cmake
  DESTINATION ${NORV_CMAKE_DIR} COMPONENT dev)

# The .pc file finds its prefix from its own place (${pcfiledir}), so the tree can be installed
# or moved anywhere; a build for /usr (the Debian packages) names /usr itself, so pkg-config
# leaves the system's -I and -L out. A static library also needs what the library links.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(NORV_PC_PREFIX /usr)
else()
  file(RELATIVE_PATH up /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
  string(REGEX REPLACE "/$" "" up "${up}")
  set(NORV_PC_PREFIX "\${pcfiledir}/${up}")
endif()
set(NORV_PC_PRIVATE "")
if(NOT BUILD_SHARED_LIBS)
  set(NORV_PC_PRIVATE "Requires.private: cairo\nLibs.private: -l${CMAKE_DL_LIBS}\n")
endif()
set(NORV_PC_CFLAGS "")
if(NORV_EARLIER_GENERATION)
  set(NORV_PC_CFLAGS " -DNORV_EARLIER_GENERATION=1")
endif()
configure_file(cmake/norvgpssim.pc.in ${CMAKE_BINARY_DIR}/norvgpssim.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/norvgpssim.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT dev)
# The engine's .pc requires the component's, which brings its -I and -lNorvGPSSimPack.
set(NORV_ENGINE_PC_PRIVATE "")
if(NOT BUILD_SHARED_LIBS)
  set(NORV_ENGINE_PC_PRIVATE "Libs.private: -lGeographicLib\n")
endif()
configure_file(cmake/norvgpssim-engine.pc.in ${CMAKE_BINARY_DIR}/norvgpssim-engine.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/norvgpssim-engine.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT engine-dev)

set(CPACK_PACKAGE_NAME norvgpssim)
set(CPACK_PACKAGE_VENDOR "Norv Soft")
set(CPACK_PACKAGE_CONTACT "NorvGPSSim maintainers <norvgpssim@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "GPS receiver simulator emitting NMEA 0183 sentences")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_COMPONENTS_ALL runtime dev engine engine-dev cli)
if(TARGET norvgpssim_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# dpkg-shlibdeps gives each package the runtime packages of the libraries its files link (the
# program's libgeographiclib23 and libcairo2 among them), so no dependency is written by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libnorvgpssimpack${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "GPS receiver simulator library (NMEA 0183) - runtime")
# A shlibs file for packages built against it, and ldconfig run by a trigger after install and
# removal: no maintainer scripts, so apt-get remove leaves nothing of the package behind.
configure_file(cmake/deb/shlibs.in ${CMAKE_BINARY_DIR}/deb/shlibs @ONLY)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
    ${CMAKE_BINARY_DIR}/deb/shlibs ${CMAKE_SOURCE_DIR}/cmake/deb/triggers)
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libnorvgpssimpack-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "GPS receiver simulator library (NMEA 0183) - development files")
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS
    "libnorvgpssimpack${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION})")
# The engine's packages, built the same way; dpkg-shlibdeps finds the component's library in
# the build tree, whose package it cannot name, so the engine names it itself.
set(NORV_ENGINE_PACKAGE libnorvgpssimengine${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
set(CPACK_DEBIAN_ENGINE_PACKAGE_NAME ${NORV_ENGINE_PACKAGE})
set(CPACK_DEBIAN_ENGINE_DESCRIPTION
    "GPS receiver simulator scenario engine (scenarios, motion, timeline) - runtime")
set(CPACK_DEBIAN_ENGINE_PACKAGE_DEPENDS
    "libnorvgpssimpack${PROJECT_VERSION_MAJOR} (>= ${PROJECT_VERSION})")
configure_file(cmake/deb/engine-shlibs.in ${CMAKE_BINARY_DIR}/deb/engine/shlibs @ONLY)
set(CPACK_DEBIAN_ENGINE_PACKAGE_CONTROL_EXTRA
    ${CMAKE_BINARY_DIR}/deb/engine/shlibs ${CMAKE_SOURCE_DIR}/cmake/deb/triggers)
set(CPACK_DEBIAN_ENGINE-DEV_PACKAGE_NAME libnorvgpssimengine-dev)
set(CPACK_DEBIAN_ENGINE-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_ENGINE-DEV_DESCRIPTION
    "GPS receiver simulator scenario engine (scenarios, motion, timeline) - development files")
set(CPACK_DEBIAN_ENGINE-DEV_PACKAGE_DEPENDS
    "${NORV_ENGINE_PACKAGE} (= ${PROJECT_VERSION}), libnorvgpssimpack-dev (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_CLI_PACKAGE_NAME norvgpssim)
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_CLI_DESCRIPTION "GPS receiver simulator: NMEA 0183 onto a serial line, pty, TCP or stdout")
# The module is built for Debian's python3 of this release (its ABI tag is in the file's name).
set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-norvgpssim)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PYTHON_DESCRIPTION
    "GPS receiver simulator for Python: receiver, scenarios, paced runs, pytest plugin")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "${NORV_ENGINE_PACKAGE} (>= ${PROJECT_VERSION}), libnorvgpssimpack${PROJECT_VERSION_MAJOR} (>= ${PROJECT_VERSION}), python3 (>= ${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}), python3 (<< ${Python3_VERSION_MAJOR}.${NORV_PYTHON_NEXT_MINOR})")
set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-pytest, gpsd")
include(CPack)
