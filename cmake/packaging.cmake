# What `cmake --install` puts where, and the packages CPack makes of it: a
# zip for Windows with everything in one folder, a Debian package and a
# plain .tar.gz of the same tree for other Linux systems.
include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME programs)
set(CPACK_PACKAGE_CONTACT
  "cpstab maintainers <maintainers@users.noreply.c-seed-369c4a52.example>")

# A package's README begins with how to use what the package holds, put
# before the source tree's README when the build is configured.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE")

if(WIN32)
  # One folder that a Windows user unpacks: the programs at its top, beside
  # the README and the licence as text Windows opens, and the examples.
  set(cpstab_bin_dir .)
  set(cpstab_doc_dir .)
  # Text for Notepad: CR LF line ends, and for the guides a UTF-8
  # byte-order mark, by which Notepad on every Windows shows their accents
  # and signs.
  string(ASCII 239 187 191 byte_order_mark)
  function(cpstab_windows_text source destination mark)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/${source}")
    file(READ "${PROJECT_SOURCE_DIR}/${source}" content)
    string(REPLACE "\r\n" "\n" content "${content}")
    string(REPLACE "\n" "\r\n" content "${content}")
    file(WRITE "${PROJECT_BINARY_DIR}/package/${destination}"
      "${mark}${content}")
  endfunction()
  # The worked example beside the programs, so that a first double-click
  # shows its results; the README first says how to go on from there.
  cpstab_windows_text(examples/dadoscp.txt dadoscp.txt "")
  install(FILES "${PROJECT_BINARY_DIR}/package/dadoscp.txt" DESTINATION .)
  file(GLOB_RECURSE cpstab_examples RELATIVE "${PROJECT_SOURCE_DIR}"
    "${PROJECT_SOURCE_DIR}/examples/*dadoscp.txt")
  foreach(example ${cpstab_examples})
    cpstab_windows_text(${example} ${example} "")
    get_filename_component(folder ${example} DIRECTORY)
    install(FILES "${PROJECT_BINARY_DIR}/package/${example}"
      DESTINATION ${folder})
  endforeach()
  # A guide of a screen or two in plain text, its Portuguese twin and the
  # licence.
  cpstab_windows_text(docs/README-windows.txt README.txt "${byte_order_mark}")
  cpstab_windows_text(docs/LEIA-ME.txt LEIA-ME.txt "${byte_order_mark}")
  cpstab_windows_text(LICENSE LICENSE.txt "")
  install(FILES "${PROJECT_BINARY_DIR}/package/README.txt"
    "${PROJECT_BINARY_DIR}/package/LEIA-ME.txt"
    "${PROJECT_BINARY_DIR}/package/LICENSE.txt" DESTINATION .)
else()
  set(cpstab_bin_dir ${CMAKE_INSTALL_BINDIR})
  set(cpstab_doc_dir ${CMAKE_INSTALL_DOCDIR})
  set(cpstab_installed_start [=[# cpstab @VERSION@, installed

This README lies beside what was installed with it: the programs `cpstab`,
`cpstab-draw` and `cpstab-sweep` in `bin/` (`/usr/bin` from the Debian
package), their manual pages (`man cpstab`, `man cpstab-draw`, `man
cpstab-sweep`), ready data files in `examples/` next to this README and,
where it lies beside it, `cpstab.html`, the three programs in one page that
a web browser opens, with Explore, which plots the margin as one value
varies. Copy the examples to a folder of your own and run `cpstab` there,
for example

```sh
cp -r /usr/share/doc/cpstab/examples ~/rockets && cd ~/rockets && cpstab
```

From an unpacked `.tar.gz`, copy its `share/doc/cpstab/examples` in the
same way and run its `bin/cpstab` by its path, or put that `bin/` on your
`PATH`. `cpstab-draw` draws the rocket into `rocket.svg`, and
`cpstab-sweep --help` says how to vary a value. The README below describes
the programs; its building from source is not needed for what is installed.

]=])
  string(REPLACE "@VERSION@" "${PROJECT_VERSION}" cpstab_installed_start
    "${cpstab_installed_start}")
  file(READ "${PROJECT_SOURCE_DIR}/README.md" content)
  # HACKING.md stays in the source tree: its name, not a link that the
  # installation could not follow.
  string(REGEX REPLACE "\\[HACKING\\.md\\]\\(HACKING\\.md\\)"
    "HACKING.md of the source tree" content "${content}")
  # The manual pages are installed as pages, not as the source tree's files.
  string(REPLACE ",\n[`docs/cpstab.1`](docs/cpstab.1) in the source tree" ""
    content "${content}")
  file(WRITE "${PROJECT_BINARY_DIR}/package/README.md"
    "${cpstab_installed_start}${content}")
  install(FILES "${PROJECT_BINARY_DIR}/package/README.md" LICENSE
    DESTINATION ${cpstab_doc_dir})
  install(FILES cmake/deb/copyright DESTINATION ${cpstab_doc_dir}
    COMPONENT debian EXCLUDE_FROM_ALL)
  # The manual pages name the project's version, so that they read the same
  # from the source tree, and are compressed as Debian and most other
  # systems keep them.
  find_program(CPSTAB_GZIP gzip)
  # Debian's changelog of the package, and the override for its static
  # programs, go into the Debian package alone.
  foreach(page cpstab.1 cpstab-draw.1 cpstab-sweep.1 changelog)
    if(page STREQUAL "changelog")
      configure_file(cmake/deb/changelog.in
        "${PROJECT_BINARY_DIR}/man/${page}" @ONLY)
      set(destination ${cpstab_doc_dir})
    else()
      file(STRINGS docs/${page} title LIMIT_COUNT 1)
      if(NOT title MATCHES "\"cpstab ${PROJECT_VERSION}\"")
        message(FATAL_ERROR "docs/${page} must name \"cpstab ${PROJECT_VERSION}\" "
          "in its first line, the project's version")
      endif()
      configure_file(docs/${page} "${PROJECT_BINARY_DIR}/man/${page}" COPYONLY)
      set(destination ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
    set(installed "${PROJECT_BINARY_DIR}/man/${page}")
    if(CPSTAB_GZIP)
      add_custom_command(OUTPUT "${installed}.gz"
        COMMAND ${CPSTAB_GZIP} -9 -n -f -k "${installed}"
        DEPENDS "${installed}" VERBATIM)
      list(APPEND cpstab_compressed "${installed}.gz")
      set(installed "${installed}.gz")
    endif()
    if(page STREQUAL "changelog")
      install(FILES "${installed}" DESTINATION ${destination}
        COMPONENT debian EXCLUDE_FROM_ALL)
    else()
      install(FILES "${installed}" DESTINATION ${destination})
    endif()
  endforeach()
  add_custom_target(cpstab_compressed_pages ALL DEPENDS ${cpstab_compressed})
  install(FILES cmake/deb/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME cpstab
    COMPONENT debian EXCLUDE_FROM_ALL)
endif()

install(TARGETS ${programs} RUNTIME DESTINATION ${cpstab_bin_dir})
# The browser page goes beside the README: the one kept in the source tree,
# which the wasi preset's tests keep equal to the page it builds.
set(CPSTAB_PAGE "${PROJECT_SOURCE_DIR}/cpstab.html" CACHE FILEPATH
  "The browser page to install beside the README, when it exists")
install(FILES "${CPSTAB_PAGE}" DESTINATION ${cpstab_doc_dir} OPTIONAL)
# For cmake/cpack_options.cmake, which says when a package is made without it.
set(CPACK_CPSTAB_PAGE "${CPSTAB_PAGE}")
install(FILES docs/geometry.svg docs/rocket.svg docs/sweep.svg
  docs/page-pt-390.png docs/page-pt-1280.png docs/page.md docs/result-files.md docs/validation.md
  DESTINATION ${cpstab_doc_dir}/docs)
if(NOT WIN32)
  install(DIRECTORY examples/ DESTINATION ${cpstab_doc_dir}/examples
    FILES_MATCHING PATTERN "dadoscp.txt")
endif()

set(CPACK_PACKAGE_NAME cpstab)
set(CPACK_PACKAGE_VENDOR cpstab)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "centre of pressure and static margin of a finned rocket")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
string(TOLOWER "${CMAKE_SYSTEM_NAME}" system)
set(CPACK_SYSTEM_NAME "${system}-${CMAKE_SYSTEM_PROCESSOR}")
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "cpstab reads a model rocket's twelve dimensions from dadoscp.txt in the
working directory and computes its centre of pressure and static margin by
the Barrowman equations, exactly and the same on every machine; it prints
six results and leaves the centre of pressure and the margin in two
one-number files for scripts. It warns about inputs that are probably
mistyped and about unstable rockets.

cpstab-draw reads the same file and draws the rocket to scale, with its
centres of gravity and pressure, as an SVG file.

cpstab-sweep varies one or two of the values over even ranges and prints
the results as a CSV table, says where the margin crosses 0, 1, 2 and 4
calibers, plots the margin as SVG, and finds for each value the one nearest
that gives a chosen margin.")
# A static build needs no shared library; a dynamic one's dependencies are
# worked out from its programs.
if(CPSTAB_CAN_LINK_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/cpack_options.cmake")
include(CPack)
