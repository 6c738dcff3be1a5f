# Run by cpack once the Debian package is made (CPACK_POST_BUILD_SCRIPTS). CPack gives every package with a
# library below /usr/lib maintainer scripts that run ldconfig. The program's own libraries live in a private
# folder that the binaries find through their RUNPATH, never through ldconfig's cache, so the package is made
# again without those scripts (Debian asks for none there: a library on the system's paths gets a trigger).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(tree "${package}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb -R "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
  execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip -b "${tree}" "${package}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
