# Read by CPack for each generator: what only the Debian package needs (its
# copyright file, changelog and lintian override) is a component of its own
# that a plain install leaves out; the Debian package takes it, the .tar.gz
# does not, each in one archive all the same.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENTS_ALL programs)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
elseif(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENTS_ALL programs debian)
endif()

# The browser page is kept in the source tree (the wasi preset makes it); a
# package made without it says so.
if(NOT EXISTS "${CPACK_CPSTAB_PAGE}")
  message(WARNING "cpstab: the browser page ${CPACK_CPSTAB_PAGE} has not "
    "been built (cmake --workflow --preset wasi makes it), so this package "
    "is made without cpstab.html")
endif()
