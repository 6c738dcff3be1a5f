# The install road: `cmake --install build --prefix DIR` and the Debian package of `make package` (CPack) lay
# the program out alike: the program in bin/, its own libraries (the shared ones of the test build and the
# ones it loads on first use) in a private lib/plumener/ found through $ORIGIN, and what the desktop reads
# (the entry, the file type, the metadata, the icon in every size) under share/. Everything else the program
# reads is compiled into it.
include(GNUInstallDirs)

set(PLM_INSTALL_PRIVATE_LIBDIR lib/plumener)
set(PLM_DESKTOP_ID com.quorvane.Plumener)

# The build tree's absolute RUNPATH is replaced on install; the install never builds (`make package` builds
# first), so packing an up-to-date tree takes seconds.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(plm_installed_libraries "")
foreach(library PlmPlatform PlmAppKit PlmAppModel PlmAppEngines PlmAppWidgets PlmAppPanes PlmAppWindow PlmAppShell
        PlmWebView)
  if(TARGET ${library})
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      list(APPEND plm_installed_libraries ${library})
    endif()
  endif()
endforeach()
# The libraries loaded on first use and the helper programs, found in the private folder (platform::LoadableLibrary).
get_property(plm_loadable_modules GLOBAL PROPERTY PLM_LOADABLE_MODULES)
list(APPEND plm_installed_libraries ${plm_loadable_modules})

# The static program links none of its own libraries: it has no RUNPATH (one would only cost failed look-ups of
# every system library at each start), and loads its modules and helpers by path.
if(PLM_LIBRARY_TYPE STREQUAL "STATIC")
  set_target_properties(Plumener PROPERTIES INSTALL_RPATH "")
else()
  set_target_properties(Plumener PROPERTIES INSTALL_RPATH "$ORIGIN/../${PLM_INSTALL_PRIVATE_LIBDIR}")
endif()
# A binary whose RUNPATH the install rewrites gets one in the build tree with a separator after it, and colons
# up to the install one's length: an empty entry names the current folder, where the loader would then look for
# every library (some 300 failed opens a start, and a library left in the folder a writer starts the program
# from would be loaded). The program and its libraries carry their install RUNPATH in the build tree instead:
# the libraries' and modules' "$ORIGIN" finds their neighbours there as well. The program's private folder
# (platform::LoadableLibrary, found from the running executable) stands in the build tree as a link to the
# folder its libraries, modules and helpers are built in.
set_target_properties(Plumener PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
get_filename_component(plm_private_libdir_parent ${CMAKE_BINARY_DIR}/${PLM_INSTALL_PRIVATE_LIBDIR} DIRECTORY)
file(MAKE_DIRECTORY ${plm_private_libdir_parent})
file(CREATE_LINK ${PLM_OUTPUT_DIR} ${CMAKE_BINARY_DIR}/${PLM_INSTALL_PRIVATE_LIBDIR} SYMBOLIC)
install(TARGETS Plumener RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(plm_installed_libraries)
  set_target_properties(${plm_installed_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
  install(TARGETS ${plm_installed_libraries}
    LIBRARY DESTINATION ${PLM_INSTALL_PRIVATE_LIBDIR}
    RUNTIME DESTINATION ${PLM_INSTALL_PRIVATE_LIBDIR})
endif()

set(plm_desktop ${CMAKE_SOURCE_DIR}/resources/desktop)
install(FILES ${plm_desktop}/${PLM_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${plm_desktop}/${PLM_DESKTOP_ID}-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
  RENAME ${PLM_DESKTOP_ID}.xml)
install(FILES ${plm_desktop}/${PLM_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${plm_desktop}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# What Debian asks of every package beside the program: its documentation folder named after the package, with
# the copyright file and the changelog (compressed at the highest level, without a time stamp), and a manual
# page for the command.
set(PLM_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/plumener)
set(plm_debian ${CMAKE_SOURCE_DIR}/resources/debian)
set(plm_compressed ${CMAKE_BINARY_DIR}/debian)
file(MAKE_DIRECTORY ${plm_compressed})
foreach(page changelog plumener.1)
  execute_process(COMMAND gzip -9nc ${plm_debian}/${page} OUTPUT_FILE ${plm_compressed}/${page}.gz
    COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${plm_debian}/${page})
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${plm_debian}/copyright ${plm_compressed}/changelog.gz
  DESTINATION ${PLM_INSTALL_DOCDIR})
install(FILES ${plm_compressed}/plumener.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 RENAME Plumener.1.gz)

# The Debian package. Its dependencies: what scripts/install-deps names for running the program (zip and
# unzip, the image and SVG plugins, the icon theme, fonts, dictionaries, speech and media plugins), and the
# packages of the libraries the program links, which dpkg-shlibdeps reads off the binaries.
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/install-deps --list-runtime
  OUTPUT_VARIABLE plm_runtime_packages OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
# The outside programs that some outputs and imports run are not required: the one most writers' outputs run is
# recommended, the others suggested (so that apt's defaults do not install them).
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/install-deps --list-recommends
  OUTPUT_VARIABLE plm_recommended_packages OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/install-deps --list-suggests
  OUTPUT_VARIABLE plm_suggested_packages OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scripts/install-deps)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plumener)
set(CPACK_PACKAGE_VENDOR "The Plumener developers")
set(CPACK_PACKAGE_CONTACT "The Plumener developers <support@plumener.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Writing application for long works")
# Debian's description lines are at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Plumener organises a novel, a screenplay or a thesis in one project: binder,\n"
  "rich-text editors, corkboard, outliner, notes and snapshots, and compiles the\n"
  "draft into RTF, DOCX, ODT, PDF, HTML, ePub, FDX, Fountain, Markdown or LaTeX.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${plm_runtime_packages}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${plm_recommended_packages}")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "${plm_suggested_packages}")
# The package holds the binaries without their symbols (the build tree keeps them for debugging).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PLM_OUTPUT_DIR})
# Debian's own tools and archive read members compressed with xz or gzip, not zstd; gzip packs the stripped
# binaries in a few seconds. dpkg-shlibdeps, reading every undefined symbol against the libraries' symbol files,
# takes about twenty.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PlmDebianPostBuild.cmake)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_OUTPUT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackConfig.cmake)
include(CPack)
