# What `cmake --install` puts under the prefix, and the Debian package made of it
# (`cpack -G DEB` in the build folder). The key viewer and the demo are development tools
# and stay in the build tree. The program finds its help file in ../share/kelva beside its
# bin folder, so the data folder keeps that place relative to the program.
include(GNUInstallDirs)

install(TARGETS kelva RUNTIME DESTINATION bin)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/doc/kelva.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md DESTINATION share/doc/kelva)
# KHELP.HLP is installed by help/, where it is built.
set(KELVA_DATA_DIR share/kelva)

set(CPACK_PACKAGE_NAME kelva)
set(CPACK_PACKAGE_VERSION 0.9B)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode manager of DOS boot configurations")
set(CPACK_PACKAGE_DESCRIPTION
  "Kelva keeps named DOS boot configurations (AUTOEXEC.BAT and CONFIG.SYS texts), edits and compares them in windows of a full-screen terminal interface, and boots a small DOS machine with the one chosen.")
set(CPACK_PACKAGE_CONTACT "Kelva developers")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kelva)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
