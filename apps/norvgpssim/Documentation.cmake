# The program's man page, made by help2man from its own --help and --version at build time, its
# bash completion, and its documents under share/doc/norvgpssim (README, the example scenarios,
# the Debian changelog and copyright); all install with the program (component cli).
find_program(NORV_HELP2MAN help2man)
if(NORV_HELP2MAN)
  set(man ${CMAKE_CURRENT_BINARY_DIR}/norvgpssim.1)
  # help2man runs a copy outside the build's bin/, so that the page names the installed
  # documents rather than this source tree (cli/DocPaths.h).
  set(installed_copy ${CMAKE_CURRENT_BINARY_DIR}/as-installed/norvgpssim)
  add_custom_command(OUTPUT ${man}.gz
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:norvgpssim> ${installed_copy}
    COMMAND ${NORV_HELP2MAN} --no-info --section=1 "--name=simulated GPS receiver writing NMEA 0183"
            --include=${CMAKE_CURRENT_SOURCE_DIR}/norvgpssim.h2m --output=${man} ${installed_copy}
    COMMAND gzip -9nf ${man}
    DEPENDS norvgpssim ${CMAKE_CURRENT_SOURCE_DIR}/norvgpssim.h2m VERBATIM)
  add_custom_target(norvgpssim_man ALL DEPENDS ${man}.gz)
  install(FILES ${man}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)
else()
  message(WARNING "help2man not found: the norvgpssim man page is not built (scripts/setup.sh installs it)")
endif()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/norvgpssim.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME norvgpssim COMPONENT cli)

# Debian keeps a package's changelog compressed as changelog.Debian.gz (gzip -n: no name or
# time in the header, so the package is the same on every build).
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/cmake/deb/changelog > ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/deb/changelog)
add_custom_target(norvgpssim_changelog ALL DEPENDS ${changelog})
file(GLOB example_scenarios CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.ini)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/cmake/deb/copyright ${changelog}
  DESTINATION ${NORV_CLI_DOC_DIR} COMPONENT cli)
install(FILES ${example_scenarios} DESTINATION ${NORV_CLI_DOC_DIR}/examples COMPONENT cli)
